/*
 * Turns data values into record fields, picks each item row's VAT group with carry-over, and
 * delivers a file without replacing one the gateway has not taken. predaj saves the work file with
 * QSaveFile, checks the gateway folder, writes a hidden temporary copy there and hands it to
 * objavi, which claims the real name or reports it taken. predaj then retries every KORAK_MS until
 * CEKANJE_MS has passed. Every path that fails removes the temporary copy before returning.
 */
#include "kod/uredjaj/komandni_fajl.h"

#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace KomandniFajl {

QString polje(const QString& tekst)
{
    QString t = tekst;
    for (QChar& c : t) {
        // Other_Control covers CR, LF, TAB and the other C0/C1 codes, so one test handles them
        // all; the length never changes, only characters are replaced.
        if (c == u';' || c.category() == QChar::Other_Control)
            c = u' ';
    }
    return t;
}

QString skrati(const QString& tekst, int n)
{
    // polje runs first, so a ";" never reaches the cut, which counts whole letters.
    return UredjajFajl::skrati(polje(tekst), n);
}

QString poravnaj(const QString& tekst, int n)
{
    return UredjajFajl::poravnaj(polje(tekst), n);
}

QStringList grupePdv(const QList<HcpStavka>& stavke, const QMap<QChar, QString>& grupe, QString* greska)
{
    QStringList l;
    QString prethodna;
    for (const HcpStavka& s : stavke) {
        // An empty tariff has no first character, so it is treated as a tariff not in the table.
        const auto g = s.tarifa.isEmpty() ? grupe.cend() : grupe.constFind(s.tarifa.at(0));
        if (g != grupe.cend()) {
            // Example: with only '1' and '2' in `grupe`, tariffs "1", "9", "2" give the groups of
            // '1', '1', '2'; tariffs "9", "1" refuse at the first row.
            prethodna = *g;
        } else if (prethodna.isEmpty()) {
            *greska = QStringLiteral("Fiskalni račun nije izdat: tarifa \"%1\" artikla %2 %3 nema poresku grupu "
                                     "fiskalnog uređaja. Proverite tarifu artikla.")
                          .arg(polje(s.tarifa).trimmed(), QString::number(s.sifra), polje(s.naziv).trimmed());
            return {};
        }
        l << prethodna;
    }
    return l;
}

namespace {

// Saves the whole work file under a temporary name and renames it over
// the old one.
bool sacuvaj(const QString& putanja, const QByteArray& sadrzaj, QString* greska)
{
    QSaveFile f(putanja);
    // Without the fallback, a folder where no temporary file can be made fails the save instead of
    // writing straight into the work file.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly) || f.write(sadrzaj) != sadrzaj.size() || !f.commit()) {
        *greska = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

// Gives the finished temporary file `privremeni` the name `cilj` unless a
// file of that name is there.  0 on success, EEXIST when the name is taken,
// another errno on failure.  A hard link claims the name atomically, so two
// tills never both get it; on a file system without hard links the name is
// looked at and then renamed to.
int objavi(const QString& privremeni, const QString& cilj)
{
    const QByteArray p = QFile::encodeName(privremeni);
    const QByteArray c = QFile::encodeName(cilj);
    // On success both names point to the same data, so unlinking the temporary name leaves the
    // file under `cilj` only.
    if (::link(p.constData(), c.constData()) == 0) {
        ::unlink(p.constData());
        return 0;
    }
    const int e = errno;
    if (e == EEXIST)
        return EEXIST;
    // Only these codes mean the file system cannot make the link; any other error is returned as
    // it is.
    if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS && e != EMLINK)
        return e;
    // exists() follows a symbolic link, so a dangling link reads as missing; isSymLink() catches
    // it, because rename would replace it.
    if (QFileInfo(cilj).exists() || QFileInfo(cilj).isSymLink())
        return EEXIST;
    return std::rename(p.constData(), c.constData()) == 0 ? 0 : errno;
}

} // namespace

Isporuka predaj(const QString& radniFolder, const QString& radnoIme, bool napraviFolder, const QString& ime,
                const QString& ciljniFolder, const QByteArray& sadrzaj, bool zadrziVreme)
{
    Isporuka r;
    r.ime = ime;

    // The work file.
    const QString rf = Putanje::mapirajFolder(radniFolder);
    // The folder is only created on request; an empty mapping is left to the check below.
    if (napraviFolder && !rf.isEmpty() && !QDir().mkpath(rf)) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: folder %2 nije moguće napraviti.").arg(radnoIme, rf);
        return r;
    }
    if (rf.isEmpty() || !QFileInfo(rf).isDir()) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: folder %2 ne postoji.")
                       .arg(radnoIme, rf.isEmpty() ? radniFolder : rf);
        return r;
    }
    const QString radni = rf + u'/' + radnoIme;
    QString razlog;
    if (!sacuvaj(radni, sadrzaj, &razlog)) {
        r.greska = QStringLiteral("Radni fajl %1 nije sačuvan: %2").arg(radni, razlog);
        return r;
    }
    r.radni = radni;

    // The gateway folder.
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

    // Written whole under a hidden name of its own, then given its name.
    const QString cilj = folder + u'/' + ime;
    // The leading dot hides the file from a gateway that skips hidden names, and the random
    // base-36 suffix gives each delivery its own name; NewOnly refuses one that happens to exist.
    const QString privremeni = folder + QStringLiteral("/.") + ime + u'.'
                               + QString::number(QRandomGenerator::global()->generate64(), 36);
    {
        QFile f(privremeni);
        // The time is read from the work file just saved; without zadrziVreme it is invalid and
        // never set.
        const QDateTime vreme =
            zadrziVreme ? QFileInfo(radni).fileTime(QFileDevice::FileModificationTime) : QDateTime();
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(sadrzaj) != sadrzaj.size()
            || !f.flush() || (vreme.isValid() && !f.setFileTime(vreme, QFileDevice::FileModificationTime))) {
            r.greska = QStringLiteral("Fajl %1 nije isporučen u folder %2: %3").arg(ime, folder, f.errorString());
            f.close();
            QFile::remove(privremeni);
            return r;
        }
        f.close();
    }
    // Example: tries at cekano 0, 100, …, 5000 make 51 attempts with 50 pauses; at 5000 the test
    // cekano < CEKANJE_MS fails and a taken name is refused.
    for (int cekano = 0;; cekano += KORAK_MS) {
        const int e = objavi(privremeni, cilj);
        if (e == 0)
            break;
        if (e == EEXIST && cekano < CEKANJE_MS) {
            Sat::spavaj(KORAK_MS);
            continue;
        }
        // Removed before the message is built, so a refusal or an error leaves nothing in the
        // gateway folder.
        QFile::remove(privremeni);
        r.greska = e == EEXIST
            ? QStringLiteral("Fajl %1 nije isporučen: u folderu %2 je još prethodni fajl %1, koji program "
                             "fiskalnog uređaja nije preuzeo. Proverite da li taj program radi i da li u isti "
                             "folder piše i druga kasa.")
                  .arg(ime, folder)
            : QStringLiteral("Fajl %1 nije isporučen u folder %2: %3")
                  .arg(ime, folder, QString::fromLocal8Bit(std::strerror(e)));
        return r;
    }
    r.ok = true;
    r.putanja = cilj;
    return r;
}

} // namespace KomandniFajl
