/*
 * Makes, copies and exports the program's files. napravi runs mariadb-dump or mysqldump with the
 * account in a temporary option file, writes into a temporary file beside the target under a lock
 * file, checks the result and renames it over the target; kopiraj copies a file whole through
 * CeoFajl. izvezi checks the export's fields, separator and target, queries artikli or promet
 * joined with artikli, turns the rows into text with csv() and writes them whole through CeoFajl.
 * imeFajla names a backup after its weekday.
 */
#include "kod/posao/servis/bekap_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/shema.h"
#include "platforma/ceo_fajl.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>

namespace BekapPosao {

// Returns false with the reason in greska when greska is non-null. canonicalFilePath is empty for
// a path that does not exist, so a new target never matches an existing source.
bool kopiraj(const QString& izvor, const QString& cilj, QString* greska)
{
    const auto neuspeh = [greska](const QString& razlog) {
        if (greska)
            *greska = razlog;
        return false;
    };
    if (izvor.isEmpty() || cilj.isEmpty())
        return neuspeh(QStringLiteral("nije izabran fajl"));
    if (QFileInfo(izvor).canonicalFilePath() == QFileInfo(cilj).canonicalFilePath())
        return neuspeh(QStringLiteral("izvor i cilj su isti fajl"));
    QFile ulaz(izvor);
    if (!ulaz.open(QIODevice::ReadOnly))
        return neuspeh(ulaz.errorString());
    // A later restore relies on the copy: it counts only once it is whole
    // on the disk (a full disk fails it and leaves the old target).
    QString g;
    // neuspeh runs only when upisi fails, and returns false with upisi's reason.
    return CeoFajl::upisi(cilj, CeoFajl::kopija(ulaz), &g) || neuspeh(g);
}

QString danUNedelji(const QDate& d)
{
    static const char* dani[] = {"ponedeljak", "utorak", "sreda", "cetvrtak", "petak", "subota", "nedelja"};
    // dayOfWeek is 1 for Monday through 7 for Sunday, hence the minus one: a Wednesday gives 3,
    // dani[2], "sreda".
    return QString::fromLatin1(dani[d.dayOfWeek() - 1]);
}

QString imeFajla(const QDate& d, const QString& godina)
{
    // A Friday with godina empty gives "petak.sql".
    return danUNedelji(d) + godina + QStringLiteral(".sql");
}

namespace {

QString folderMasine(const QString& folder)
{
    return Putanje::mapirajFolder(folder);
}

// Names are tried in order, and for each the server's folder (mapped to this machine) before PATH,
// so mariadb-dump on PATH wins over mysqldump in the server's folder.
QString alat(const QString& folderServera)
{
    const QString folder = folderServera.isEmpty() ? QString() : folderMasine(folderServera);
    for (const char* ime : {"mariadb-dump", "mysqldump"}) {
        if (!folder.isEmpty()) {
            const QString p = QStandardPaths::findExecutable(QString::fromLatin1(ime), {folder});
            if (!p.isEmpty())
                return p;
        }
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(ime));
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

// A value in an option file: in double quotes, "\" and '"' escaped.
QString opcija(const QString& v)
{
    // Example: a\b"c becomes "a\\b\"c".
    QString r = v;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

} // namespace

Rezultat napravi(const PostavkeVeze& veza, const QString& baza, const QString& folderServera,
                 const QString& folderBekapa, const QString& ime)
{
    Rezultat r;
    const QString folder = folderBekapa.isEmpty() ? QString() : folderMasine(folderBekapa);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.greska = QStringLiteral("Folder za backup \"%1\" ne postoji.").arg(folderBekapa);
        return r;
    }
    // A name with '/' is refused so the file is made directly in the folder.
    if (baza.isEmpty() || ime.isEmpty() || ime.contains(QLatin1Char('/'))) {
        r.greska = QStringLiteral("Backup nije napravljen: nedostaje naziv baze ili fajla.");
        return r;
    }
    const QString program = alat(folderServera);
    if (program.isEmpty()) {
        r.greska = QStringLiteral("Program mariadb-dump nije pronađen.");
        return r;
    }
    // Two backups into the same file (the automatic one and a manual one,
    // or two tills on one folder) share its temporary file: the second
    // waits until the first has put its file in place, then writes its own.
    QLockFile brava(QDir(folder).filePath(QLatin1Char('.') + ime + QStringLiteral(".~lock")));
    brava.setStaleLockTime(0);   // held as long as its program runs, however long the dump takes
    // lock() waits while another holder has the file; false means it could not be locked at all.
    if (!brava.lock()) {
        r.greska = QStringLiteral("Backup nije napravljen: fajl \"%1\" se ne može zaključati.").arg(ime);
        return r;
    }
    // The account, readable by this user only (QTemporaryFile: mode 0600).
    QTemporaryFile nalog(QDir::tempPath() + QStringLiteral("/quelmari-nalog-XXXXXX.cnf"));
    if (!nalog.open()) {
        r.greska = nalog.errorString();
        return r;
    }
    nalog.setPermissions(SAMO_VLASNIK);
    {
        QTextStream t(&nalog);
        // Both values quoted through opcija, so a password with quotes or backslashes reads back
        // unchanged.
        t << "[client]\n" << "user=" << opcija(veza.korisnik) << "\n" << "password=" << opcija(veza.lozinka) << "\n";
    }
    // Flushed so the dump tool reads the whole account from disk; nalog stays open and is removed
    // when it goes out of scope on every return.
    nalog.flush();

    r.fajl = QDir(folder).filePath(ime);
    // In the same folder as the target, so the final rename moves it within one file system; a
    // leftover from an earlier failed run is removed first, under the lock.
    const QString privremeni = r.fajl + QStringLiteral(".~dump");
    QFile::remove(privremeni);
    // The dump holds password hashes, staff codes and customers: the file
    // is made for this user only before the dump tool writes into it.
    {
        QFile prazan(privremeni);
        if (!prazan.open(QIODevice::WriteOnly | QIODevice::Truncate) || !prazan.setPermissions(SAMO_VLASNIK)) {
            r.greska = QStringLiteral("Backup nije napravljen: fajl \"%1\" se ne može napraviti (%2).")
                           .arg(privremeni, prazan.errorString());
            QFile::remove(privremeni);
            return r;
        }
    }
    Pokretac::Poziv p;
    p.program = program;
    // The dump tool accepts --defaults-extra-file only as the first option; --protocol=TCP makes
    // it use the network even for a local host, and --single-transaction reads one consistent
    // snapshot.
    p.argumenti = {QStringLiteral("--defaults-extra-file=") + nalog.fileName(),
                   QStringLiteral("--host=") + veza.host,
                   QStringLiteral("--port=") + QString::number(veza.port),
                   QStringLiteral("--protocol=TCP"),
                   QStringLiteral("--single-transaction"),
                   // The triggers belong to the schema the program makes
                   // itself (Shema::obnoviOkidace after a restore); a dump
                   // without them stays plain statements.
                   QStringLiteral("--skip-triggers"),
                   // Binary values as hex literals: the file stays text.
                   QStringLiteral("--hex-blob"),
                   QStringLiteral("--result-file=") + privremeni,
                   baza};
    p.cekaj = true;
    const Pokretac::Rezultat pr = Pokretac::pokreni(p);
    // Good only if the tool started, exited 0, wrote something, jeDump accepts the file and its
    // permissions are set again; any failure removes the temporary file.
    const bool dobar = pr.pokrenut && pr.izlaz == 0 && QFileInfo(privremeni).size() > 0 && jeDump(privremeni)
        && QFile::setPermissions(privremeni, SAMO_VLASNIK);
    if (!dobar) {
        QFile::remove(privremeni);
        // When the tool could not be started, Pokretac's own reason is reported instead of an exit
        // code.
        r.greska = pr.pokrenut ? QStringLiteral("Backup nije uspeo (mariadb-dump je vratio %1); prethodni backup je sačuvan.")
                                     .arg(pr.izlaz)
                               : pr.greska;
        return r;
    }
    // Replaces the weekday's file in one step.
    if (std::rename(QFile::encodeName(privremeni).constData(), QFile::encodeName(r.fajl).constData()) != 0) {
        QFile::remove(privremeni);
        r.greska = QStringLiteral("Backup nije upisan u \"%1\".").arg(r.fajl);
        return r;
    }
    r.ok = true;
    return r;
}

// ---------------------------------------------------------------------------

QStringList poljaSifarnika()
{
    // The only columns izvezi accepts for the articles export; field names go into the SQL text as
    // given, so this list is what limits them.
    return {QStringLiteral("rbr"), QStringLiteral("Barkod"), QStringLiteral("Naziv"), QStringLiteral("VrstaArtikli"),
            QStringLiteral("JM"), QStringLiteral("PDV"), QStringLiteral("MPCena"), QStringLiteral("Kolicina_Lager")};
}

QStringList poljaPrometa()
{
    // Qualified because the export query joins promet with artikli.
    return {QStringLiteral("artikli.VrstaArtikli"), QStringLiteral("promet.SifraRobe"),
            QStringLiteral("promet.IzlazKol"), QStringLiteral("promet.Cena")};
}

QString prefiks(VrstaPrometa v)
{
    switch (v) {
    case VrstaPrometa::Artikli:
        return QStringLiteral("artikli-");
    case VrstaPrometa::Proizvodi:
        return QStringLiteral("proizvodi-");
    case VrstaPrometa::Usluge:
        return QStringLiteral("usluge-");
    }
    // Reached only for a value outside the three kinds, giving no prefix.
    return QString();
}

namespace {

// Text and date or time columns are written in double quotes; numbers and other types are written
// bare.
bool uNavodnicima(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// Dates and times in the server's literal forms, times and timestamps to whole seconds; other
// types go through toString.
QByteArray vrednost(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

QByteArray csv(QSqlQuery& q, QChar separator)
{
    QByteArray r;
    // izvezi admits only ';' or ',', so toLatin1 never loses the character.
    const char sep = char(separator.toLatin1());
    const QSqlRecord rec = q.record();
    while (q.next()) {
        for (int k = 0; k < rec.count(); ++k) {
            if (k > 0)
                r += sep;
            const QVariant v = q.value(k);
            if (v.isNull()) {
                r += "\\N";
                continue;
            }
            const bool navodnici = uNavodnicima(rec.field(k).metaType());
            const QByteArray b = vrednost(v);
            if (navodnici)
                r += '"';
            for (const char c : b) {
                // What the server escapes: its escape character, the
                // enclosing quote in a quoted field (otherwise the field
                // separator), the line end and NUL.
                if (c == '\\' || c == '\n' || (navodnici ? c == '"' : c == sep))
                    r += '\\';
                r += c == '\0' ? '0' : c;
            }
            if (navodnici)
                r += '"';
        }
        r += '\n';
    }
    return r;
}

// Checks run before any query: fields chosen and all in the allowed list, separator, target not
// existing; an empty path is refused by the same check, so an existing file is never overwritten.
Rezultat izvezi(const QSqlDatabase& db, const Izvoz& izvoz)
{
    Rezultat r;
    r.fajl = izvoz.fajl;
    const QStringList dozvoljena = izvoz.promet ? poljaPrometa() : poljaSifarnika();
    if (izvoz.polja.isEmpty()) {
        r.greska = QStringLiteral("Izaberite polja za export u csv fajl");
        return r;
    }
    for (const QString& p : izvoz.polja) {
        if (!dozvoljena.contains(p)) {
            r.greska = QStringLiteral("Polje \"%1\" se ne izvozi.").arg(p);
            return r;
        }
    }
    if (izvoz.separator != QLatin1Char(';') && izvoz.separator != QLatin1Char(',')) {
        r.greska = QStringLiteral("Separator mora biti \";\" ili \",\".");
        return r;
    }
    if (izvoz.fajl.isEmpty() || QFileInfo::exists(izvoz.fajl)) {
        r.greska = QStringLiteral("Fajl \"%1\" već postoji.").arg(izvoz.fajl);
        return r;
    }
    QString sql = QStringLiteral("Select ") + izvoz.polja.join(QStringLiteral(", "));
    QVariantMap par;
    if (izvoz.promet) {
        // The kind and the day are bound as parameters, not written into the text.
        sql += QStringLiteral(" FROM promet inner join artikli on promet.SifraRobe = artikli.rbr"
                              " where promet.TipDok = 200 and artikli.VrstaArtikli = :V and promet.DatumDok = :D");
        // The kind bound as its integer value, the day as ISO date text.
        par.insert(QStringLiteral("V"), int(izvoz.vrsta));
        par.insert(QStringLiteral("D"), izvoz.dan.toString(Qt::ISODate));
    } else {
        sql += QStringLiteral(" FROM artikli");
    }
    // Numbers as the server writes them (DECIMAL and DOUBLE as its text).
    QSqlQuery q(db);
    // Numbers come back as the server's text, so DECIMAL and DOUBLE values are written without
    // conversion through a double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) {
        r.greska = q.lastError().text();
        return r;
    }
    for (auto i = par.cbegin(); i != par.cend(); ++i)
        q.bindValue(QLatin1Char(':') + i.key(), i.value());
    if (!q.exec()) {
        r.greska = q.lastError().text();
        return r;
    }
    const QByteArray bajtovi = csv(q, izvoz.separator);
    // On failure CeoFajl's reason is returned and r.ok stays false.
    if (QString g; !CeoFajl::upisi(izvoz.fajl, bajtovi, &g)) {
        r.greska = g;
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace BekapPosao
