/*
 * Writes the numbered device files and delivers them into the gateway folder, and holds the text
 * helpers the formats share. napisi takes the counter number first, saves the work file through
 * upisi, then passes its modification time to isporuci. isporuci writes through the same upisi, so
 * the gateway folder gets a temporary file renamed over the name. The cut and pad helpers count
 * grapheme clusters through posle.
 */
#include "kod/uredjaj/uredjaj_fajl.h"

#include "kod/baza/baza.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>

namespace UredjajFajl {

namespace {

// Writes the whole file under a temporary name beside `putanja` and renames
// it over `putanja`; a failure removes the temporary file.
bool upisi(const QString& putanja, const QByteArray& sadrzaj, const QDateTime& vremeIzmene,
           QString* greska)
{
    QSaveFile f(putanja);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        *greska = f.errorString();
        return false;
    }
    if (f.write(sadrzaj) != sadrzaj.size() || !f.flush()) {
        *greska = f.errorString();
        f.cancelWriting();
        return false;
    }
    // The time goes on the temporary file, so the name appears with it.
    if (vremeIzmene.isValid() && !f.setFileTime(vremeIzmene, QFileDevice::FileModificationTime)) {
        *greska = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        *greska = f.errorString();
        return false;
    }
    return true;
}

} // namespace

QString radniFolder()
{
    return Putanje::mapiraj(QStringLiteral("C:\\kasa\\"));
}

Isporuka isporuci(const QString& ime, const QByteArray& sadrzaj, const QString& ciljniFolder,
                  const QDateTime& vremeIzmene)
{
    Isporuka r;
    r.ime = ime;
    const QString podesen = ciljniFolder.trimmed();
    if (podesen.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen: folder za isporuku nije podešen.").arg(ime);
        return r;
    }
    const QString folder = Putanje::mapirajFolder(podesen);
    if (folder.isEmpty()) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen: folder \"%2\" nije upotrebljiv.").arg(ime, podesen);
        return r;
    }
    const QFileInfo info(folder);
    if (!info.isDir()) {
        r.greska = info.exists()
            ? QStringLiteral("Fajl %1 nije isporučen: %2 nije folder.").arg(ime, folder)
            : QStringLiteral("Fajl %1 nije isporučen: folder %2 ne postoji.").arg(ime, folder);
        return r;
    }
    const QString cilj = folder + u'/' + ime;
    QString razlog;
    // Unlike KomandniFajl::predaj, this replaces a file of the same name already in the folder.
    if (!upisi(cilj, sadrzaj, vremeIzmene, &razlog)) {
        r.greska = QStringLiteral("Fajl %1 nije isporučen u folder %2: %3").arg(ime, folder, razlog);
        return r;
    }
    r.ok = true;
    r.putanja = cilj;
    return r;
}

Isporuka napisi(const QSqlDatabase& db, int brojKase, const Vrsta& vrsta,
                const QString& ciljniFolder, const QByteArray& sadrzaj)
{
    Isporuka r;
    try {
        // The number is taken before anything is written, so any later failure leaves it used and
        // the name is never reused.
        r.broj = Brojaci::sledeciBrojUredjaja(db, brojKase, vrsta.brojac);
    } catch (const BazaGreska& e) {
        r.greska = QStringLiteral("Broj fajla %1 nije dodeljen: %2").arg(vrsta.prefiks, e.poruka());
        return r;
    }
    r.ime = vrsta.ime(r.broj);

    const QString folder = radniFolder();
    // radniFolder ends with "/", so the name is appended directly.
    const QString radni = folder + r.ime;
    QString razlog;
    if (!QDir().mkpath(folder)) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: folder %2 nije moguće napraviti.").arg(r.ime, folder);
        return r;
    }
    if (!upisi(radni, sadrzaj, QDateTime(), &razlog)) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: %2").arg(radni, razlog);
        return r;
    }
    r.radni = radni;

    // Read back from the saved file, so the delivered copy carries exactly the work file's time.
    const QDateTime vreme = QFileInfo(radni).fileTime(QFileDevice::FileModificationTime);
    const Isporuka d = isporuci(r.ime, sadrzaj, ciljniFolder, vreme);
    // broj, ime and radni stay from this call; only the delivery's outcome is copied.
    r.ok = d.ok;
    r.putanja = d.putanja;
    r.greska = d.greska;
    return r;
}

QByteArray linije(const QStringList& redovi)
{
    QByteArray b;
    // An empty list gives empty bytes, not a lone CR LF.
    for (const QString& red : redovi) {
        b += red.toUtf8();
        b += "\r\n";
    }
    return b;
}

QString ocisti(const QString& tekst)
{
    QString t = tekst;
    for (QChar& c : t) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return t;
}

QString xml(const QString& tekst)
{
    return ocisti(tekst).toHtmlEscaped();
}

namespace {

// Position in `t` after its first `n` characters (all of `t` when shorter),
// and how many characters were passed.
qsizetype posle(const QString& t, int n, int* preslo = nullptr)
{
    // Grapheme boundaries make a letter with combining accents one character. Example: "e" +
    // U+0301 + "x" with n = 1 ends at position 2.
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    qsizetype kraj = 0;
    int k = 0;
    while (k < n) {
        const qsizetype p = f.toNextBoundary();
        // -1 means the text ended before `n` characters; kraj keeps the last boundary reached.
        if (p < 0)
            break;
        kraj = p;
        ++k;
    }
    if (preslo)
        *preslo = k;
    return kraj;
}

} // namespace

int duzina(const QString& tekst)
{
    const QString t = ocisti(tekst);
    int n = 0;
    // The code-unit count is an upper bound on the characters, so posle walks the whole text and
    // `n` gets the true count.
    posle(t, int(t.size()), &n);
    return n;
}

QString skrati(const QString& tekst, int n)
{
    const QString t = ocisti(tekst);
    return t.left(posle(t, n));
}

QString poravnaj(const QString& tekst, int n)
{
    const QString t = ocisti(tekst);
    int ima = 0;
    const qsizetype kraj = posle(t, n, &ima);
    // Example: "ab" with n = 4 gives "ab  "; "abcdef" gives "abcd", ima = 4, no padding.
    return t.left(kraj) + QString(qMax(0, n - ima), u' ');
}

} // namespace UredjajFajl
