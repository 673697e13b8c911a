#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

#include "kod/baza/baza.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace NaplataDnevnik {

namespace {

const QString NEEVIDENTIRAN = QStringLiteral("NEEVIDENTIRAN");
const QString NAPLACEN = QStringLiteral("NAPLACEN");
const QString FORMAT_VREMENA = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Widths of the table's file name columns.
constexpr int NAJVISE_FAJL = 100;
constexpr int NAJVISE_RAZLOG = 2000;

// One process writes the journal from any thread (the tills of a test run
// as threads of one); the lines of settlements under way are kept here.
QRecursiveMutex& brava()
{
    static QRecursiveMutex b;
    return b;
}

QSet<QByteArray>& uToku()
{
    static QSet<QByteArray> s;
    return s;
}

QByteArray linija(const QStringList& polja, const QDateTime& kada)
{
    QStringList red{kada.toString(FORMAT_VREMENA)};
    for (const QString& p : polja)
        red << UredjajFajl::ocisti(p);
    return (red.join(u'\t') + u'\n').toUtf8();
}

QString greskaFajla(const QFile& f)
{
    return QStringLiteral("%1: %2").arg(f.fileName(),
                                        f.error() != QFileDevice::NoError ? f.errorString()
                                                                          : QString::fromLocal8Bit(std::strerror(errno)));
}

// Appends the line `b`, on the disk before it returns.  A torn last line
// (no line end: a power cut in the middle of its write) is cut off first,
// so the new line never continues it.
bool dodajLiniju(const QByteArray& b, QString* greska)
{
    QMutexLocker l(&brava());
    const QString put = putanja();
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    bool ok = f.open(QIODevice::ReadWrite);
    qint64 kraj = ok ? f.size() : 0;
    if (ok && kraj > 0) {
        char poslednji = 0;
        ok = f.seek(kraj - 1) && f.getChar(&poslednji);
        if (ok && poslednji != '\n') {
            ok = f.seek(0);
            const QByteArray sadrzaj = ok ? f.readAll() : QByteArray();
            kraj = sadrzaj.lastIndexOf('\n') + 1;
            ok = ok && f.resize(kraj);
        }
    }
    if (!ok || !f.seek(kraj) || f.write(b) != b.size() || !f.flush() || ::fdatasync(f.handle()) != 0) {
        if (greska)
            *greska = greskaFajla(f);
        return false;
    }
    return true;
}

bool dodaj(const QStringList& polja, const QDateTime& kada, QString* greska)
{
    return dodajLiniju(linija(polja, kada), greska);
}

// The line `staro` becomes `novo` (empty: goes; the journal goes with its
// only line).  The last line going is cut off in place (one truncation);
// any other change writes the file anew beside it and renames it over, so a
// till stopped halfway leaves the old file or the new one, never a line
// half rewritten.
bool zameni(const QByteArray& staro, const QByteArray& novo, QString* greska)
{
    QMutexLocker l(&brava());
    QFile f(putanja());
    if (!f.open(QIODevice::ReadWrite)) {
        if (greska)
            *greska = greskaFajla(f);
        return false;
    }
    const QByteArray sadrzaj = f.readAll();
    qsizetype od = sadrzaj.lastIndexOf(staro);
    while (od > 0 && sadrzaj.at(od - 1) != '\n')
        od = sadrzaj.lastIndexOf(staro, od - 1);
    if (od < 0) {
        f.close();
        return novo.isEmpty() || dodajLiniju(novo, greska);
    }
    if (od == 0 && novo.isEmpty() && staro.size() == sadrzaj.size()) {
        // The only line: no journal is left.
        f.close();
        if (!f.remove()) {
            if (greska)
                *greska = greskaFajla(f);
            return false;
        }
        return true;
    }
    if (novo.isEmpty() && od + staro.size() == sadrzaj.size()) {
        const bool ok = f.resize(od) && ::fdatasync(f.handle()) == 0;
        if (!ok && greska)
            *greska = greskaFajla(f);
        return ok;
    }
    f.close();
    QSaveFile nov(putanja());
    const QByteArray b = sadrzaj.left(od) + novo + sadrzaj.mid(od + staro.size());
    if (!nov.open(QIODevice::WriteOnly) || nov.write(b) != b.size() || !nov.commit()) {
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(putanja(), nov.errorString());
        return false;
    }
    return true;
}

} // namespace

Otvoren otvori(const QSqlDatabase& db, int racun, int sto, int brojKase, const QString& artikli, const QString& fajl,
               const QString& privremeni, const QDateTime& kada, int generacija, QString* greska)
{
    Otvoren o;
    const QByteArray b = linija({NEEVIDENTIRAN, QString::number(racun), QString::number(sto),
                                 QString::number(brojKase), artikli, fajl, RAZLOG_PREKID, QString::number(generacija),
                                 privremeni},
                                kada);
    {
        QMutexLocker l(&brava());
        if (!dodajLiniju(b, greska))
            return o;
        o.red = b;
        uToku().insert(b);
    }
    try {
        // The row for every till, committed before the file leaves.  An
        // earlier receipt of the same name for the bill (a gateway of one
        // fixed name) is this one now, open again.
        const QSqlQuery q = Baza::samostalno(db, QStringLiteral(
            "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog, Naplacen)"
            " VALUES (:T, :B, :S, :K, :A, :F, :R, 0) ON DUPLICATE KEY UPDATE rbr = LAST_INSERT_ID(rbr),"
            " Kada = VALUES(Kada), STO = VALUES(STO), FajlArtikala = VALUES(FajlArtikala),"
            " Razlog = VALUES(Razlog), Naplacen = 0"),
            {{QStringLiteral("T"), kada.addMSecs(-kada.time().msec())},   // as the line has it
             {QStringLiteral("B"), racun},
             {QStringLiteral("S"), sto},
             {QStringLiteral("K"), brojKase},
             {QStringLiteral("A"), UredjajFajl::skrati(artikli, NAJVISE_FAJL)},
             {QStringLiteral("F"), UredjajFajl::skrati(fajl, NAJVISE_FAJL)},
             {QStringLiteral("R"), RAZLOG_PREKID}});
        o.rbr = q.lastInsertId().toInt();
        o.nov = Baza::promenjeno(q) == 1;
    } catch (const BazaGreska& e) {
        if (greska)
            *greska = QStringLiteral("dnevnik fiskalnih računa u bazi nije upisan: %1").arg(e.poruka());
        odustani(db, o);
        return {};
    }
    return o;
}

void ukloni(const Otvoren& o)
{
    if (!o.ok())
        return;
    QMutexLocker l(&brava());
    uToku().remove(o.red);
    QString greska;
    if (!zameni(o.red, QByteArray(), &greska))
        qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
}

void odustani(const QSqlDatabase& db, const Otvoren& o)
{
    ukloni(o);
    // A row of an earlier receipt of the same name stays: it warns as it did.
    if (o.rbr <= 0 || !o.nov)
        return;
    try {
        Baza::samostalno(db, QStringLiteral("DELETE FROM naplata_dnevnik WHERE rbr = :R AND Naplacen = 0"),
                         {{QStringLiteral("R"), o.rbr}});
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
    }
}

bool zadrzi(const QSqlDatabase& db, const Otvoren& o, const QString& razlog, QString* greska)
{
    if (!o.ok())
        return true;
    QMutexLocker l(&brava());
    uToku().remove(o.red);
    // The reason is the line's eighth field (the time first, the generation last).
    QList<QByteArray> polja = o.red.chopped(1).split('\t');
    if (polja.size() > 7)
        polja[7] = UredjajFajl::ocisti(razlog).toUtf8();
    const QByteArray novo = polja.join('\t') + '\n';
    if (o.rbr > 0) {
        try {
            Baza::samostalno(db, QStringLiteral("UPDATE naplata_dnevnik SET Razlog = :R WHERE rbr = :N AND Naplacen = 0"),
                             {{QStringLiteral("R"), UredjajFajl::skrati(razlog, NAJVISE_RAZLOG)},
                              {QStringLiteral("N"), o.rbr}});
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
        }
    }
    return zameni(o.red, novo, greska);
}

namespace {

QString putanjaPoslato()
{
    return Putanje::podaci() + QStringLiteral("/naplata_dnevnik.poslato");
}

// The journal's first line: the offset belongs to the file that begins
// with it (a journal moved away and started anew is handed over anew).
QByteArray prviRed()
{
    QFile f(putanja());
    return f.open(QIODevice::ReadOnly) ? f.readLine() : QByteArray();
}

// The offset up to which the database has the file.
qint64 poslato(qint64 velicina)
{
    QFile f(putanjaPoslato());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray sadrzaj = f.readAll();
    const qsizetype kraj = sadrzaj.indexOf('\n');
    bool ok = false;
    const qint64 n = sadrzaj.left(kraj).trimmed().toLongLong(&ok);
    if (!ok || n <= 0 || n > velicina || kraj < 0 || sadrzaj.mid(kraj + 1) != prviRed())
        return 0;
    return n;
}

bool zapamtiPoslato(qint64 n, QString* greska)
{
    QSaveFile f(putanjaPoslato());
    const QByteArray sadrzaj = QByteArray::number(n) + '\n' + prviRed();
    if (!f.open(QIODevice::WriteOnly) || f.write(sadrzaj) != sadrzaj.size() || !f.commit()) {
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(putanjaPoslato(), f.errorString());
        return false;
    }
    return true;
}

// The fields of a complete line, read from the last start of a record in
// it (a torn line that the next one continued, written by an older
// version, is skipped: its receipt never left).  Empty for a line that is
// no record: a torn one alone, or one whose fields do not read.
QStringList poljaLinije(const QByteArray& linija)
{
    static const QRegularExpression pocetak(QStringLiteral(
        "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\t(NEEVIDENTIRAN|NAPLACEN)\\t"));
    const QString tekst = QString::fromUtf8(linija).chopped(1);
    qsizetype od = -1;
    for (auto it = pocetak.globalMatch(tekst); it.hasNext();)
        od = it.next().capturedStart();
    if (od < 0)
        return {};
    const QStringList p = tekst.mid(od).split(u'\t');
    bool ok = true;
    const auto broj = [&](int i) {
        bool jeste = false;
        p.value(i).toInt(&jeste);
        ok = ok && jeste;
    };
    if (p.at(1) == NEEVIDENTIRAN) {
        // Older lines: without the temporary file, without the generation
        // (of generation 0).
        ok = p.size() >= 8 && p.size() <= 10;
        for (int i : {2, 3, 4})
            broj(i);
        if (p.size() >= 9)
            broj(8);
        ok = ok && !p.value(6).isEmpty();
    } else {
        ok = p.size() == 4;
        broj(2);
        broj(3);
    }
    return ok ? p : QStringList();
}

// One receipt of the file.
struct Zapis {
    QDateTime kada;
    int racun = 0;
    int sto = 0;
    int kasa = 0;
    QString artikli, fajl, razlog, privremeni;
    int generacija = 0;
    QByteArray red;     // the line as it is in the file
    int naplacen = 0;   // the bill settled after it in this file, 0 none
};

// The file's receipts, each with the settlement of its bill that followed
// it in the file; the lines from byte `od` on (complete lines only) in
// `novi`, and in `kraj` the offset after the last complete line.
QList<Zapis> procitaj(qint64 od = 0, QList<int>* novi = nullptr, qint64* kraj = nullptr)
{
    QList<Zapis> r;
    if (kraj)
        *kraj = od;
    QMutexLocker l(&brava());
    QFile f(putanja());
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QHash<int, QList<int>> otvoreni;   // bill -> its receipts not settled since
    qint64 pozicija = 0;
    while (!f.atEnd()) {
        const QByteArray linija = f.readLine();
        if (!linija.endsWith('\n'))
            break;   // still being written
        if (kraj && uToku().contains(linija))
            break;   // its settlement is under way: not handed over yet
        const bool nov = pozicija >= od;
        pozicija += linija.size();
        if (kraj)
            *kraj = pozicija;
        const QStringList p = poljaLinije(linija);
        if (p.isEmpty())
            continue;
        const int racun = p.value(2).toInt();
        if (p.value(1) == NEEVIDENTIRAN) {
            Zapis z;
            z.kada = QDateTime::fromString(p.value(0), FORMAT_VREMENA);
            z.racun = racun;
            z.sto = p.value(3).toInt();
            z.kasa = p.value(4).toInt();
            z.artikli = p.value(5);
            z.fajl = p.value(6);
            z.razlog = p.value(7);
            z.generacija = p.value(8).toInt();
            z.privremeni = p.value(9);
            z.red = linija;
            otvoreni[racun] << int(r.size());
            if (nov && novi)
                *novi << int(r.size());
            r << z;
        } else if (p.value(1) == NAPLACEN) {
            for (int i : otvoreni.take(racun))
                r[i].naplacen = p.value(3).toInt();
        }
    }
    return r;
}

QString tekstUpozorenja(int racun, const QStringList& fajlovi)
{
    if (fajlovi.isEmpty())
        return QString();
    return QStringLiteral(
        "Pažnja: za račun %1 je već izdat fiskalni račun (%2), a naplata nije evidentirana u bazi.\n"
        "Proverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo.")
        .arg(racun)
        .arg(fajlovi.join(QStringLiteral(", ")));
}

} // namespace

QString putanja()
{
    return Putanje::podaci() + QStringLiteral("/naplata_dnevnik.txt");
}

int generacija(const QSqlDatabase& db)
{
    return Baza::vrednost(db, QStringLiteral("SELECT Generacija FROM broj LIMIT 1")).toInt();
}

bool upisiNaplacen(int racun, int broj, const QDateTime& kada, QString* greska)
{
    if (neevidentirani(racun).isEmpty())
        return true;
    return dodaj({NAPLACEN, QString::number(racun), QString::number(broj)}, kada, greska);
}

QStringList neevidentirani(int racun)
{
    QStringList r;
    for (const Zapis& z : procitaj())
        if (z.racun == racun && z.naplacen == 0)
            r << z.fajl;
    return r;
}

QString upozorenje(int racun)
{
    return tekstUpozorenja(racun, neevidentirani(racun));
}

QString upozorenje(const QSqlDatabase& db, int racun)
{
    // The database's rows of the bill, oldest first: till, file, whether it
    // still warns.
    struct Red {
        int kasa;
        QString fajl;
        bool upozorava;
    };
    QList<Red> uBazi;
    bool procitano = false;
    int gen = 0;
    try {
        // The generation and the rows in one read (the payment screen opens
        // on it): a row with the generation alone when the bill has none.
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT g.Generacija, d.rbr, d.BrojKase, d.FajlRacuna, d.Naplacen"
            " FROM (SELECT (SELECT Generacija FROM broj LIMIT 1) AS Generacija) AS g"
            " LEFT JOIN naplata_dnevnik d ON d.Racun = :B ORDER BY d.Kada, d.rbr"),
            {{QStringLiteral("B"), racun}});
        while (q.next()) {
            gen = q.value(0).toInt();
            if (!q.value(1).isNull())
                uBazi.append({q.value(2).toInt(), q.value(3).toString(), q.value(4).toInt() == 0});
        }
        procitano = true;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
    }
    QStringList fajlovi;
    const auto navedi = [&](int kasa, const QString& fajl) {
        const QString t = QStringLiteral("%1 na kasi %2").arg(fajl).arg(kasa);
        if (!fajlovi.contains(t))
            fajlovi << t;
    };
    for (const Red& r : std::as_const(uBazi))
        if (r.upozorava)
            navedi(r.kasa, r.fajl);
    // This till's receipts the database does not have yet (once it has them
    // it knows best: another till may have settled the bill since).
    for (const Zapis& z : procitaj()) {
        if (z.racun != racun || z.naplacen != 0 || (procitano && z.generacija != gen))
            continue;
        const bool uBaziJe = procitano && std::any_of(uBazi.cbegin(), uBazi.cend(), [&](const Red& r) {
            return r.kasa == z.kasa && r.fajl == z.fajl;
        });
        if (!uBaziJe)
            navedi(z.kasa, z.fajl);
    }
    return tekstUpozorenja(racun, fajlovi);
}

bool imaNeposlatih()
{
    const qint64 velicina = QFileInfo(putanja()).size();
    return velicina > 0 && poslato(velicina) < velicina;
}

bool posalji(const QSqlDatabase& db, QString* greska)
{
    const qint64 velicina = QFileInfo(putanja()).size();
    const qint64 od = poslato(velicina);
    if (od >= velicina)
        return true;
    QList<int> novi;
    qint64 kraj = od;
    const QList<Zapis> zapisi = procitaj(od, &novi, &kraj);
    if (!novi.isEmpty()) {
        const Baza::Ishod i = Baza::akcija(db, QString(), [&] {
            const int gen = generacija(db);
            for (int n : novi) {
                const Zapis& z = zapisi.at(n);
                if (z.generacija != gen)
                    continue;
                // A row the database already has (the receipt's intent, or
                // handed over before) stays as it is but for the reason of
                // an open one: a settlement since may have marked it.
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog,"
                    " Naplacen) VALUES (:T, :B, :S, :K, :A, :F, :R, :N)"
                    " ON DUPLICATE KEY UPDATE Razlog = IF(Naplacen = 0, VALUES(Razlog), Razlog)"),
                    {{QStringLiteral("T"), z.kada.isValid() ? z.kada : QDateTime::currentDateTime()},
                     {QStringLiteral("B"), z.racun},
                     {QStringLiteral("S"), z.sto},
                     {QStringLiteral("K"), z.kasa},
                     {QStringLiteral("A"), UredjajFajl::skrati(z.artikli, NAJVISE_FAJL)},
                     {QStringLiteral("F"), UredjajFajl::skrati(z.fajl, NAJVISE_FAJL)},
                     {QStringLiteral("R"), UredjajFajl::skrati(z.razlog, NAJVISE_RAZLOG)},
                     {QStringLiteral("N"), z.naplacen}});
            }
        });
        if (!i.ok) {
            if (greska)
                *greska = i.greska.isEmpty() ? i.poruka : i.greska;
            return false;
        }
    }
    return zapamtiPoslato(kraj, greska);
}

namespace {

// Two names of one file: a delivery by hard link (a file system without a
// rename that never replaces) stopped before its temporary name was removed.
bool istiFajl(const QString& a, const QString& b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

void oporavi(const QSqlDatabase& db, int brojKase, const QString& ciljniFolder)
{
    QMutexLocker l(&brava());
    const QString folder = Putanje::mapirajFolder(ciljniFolder.trimmed());
    const bool imaFolder = !folder.isEmpty() && QFileInfo(folder).isDir();
    int gen = 0;
    bool citljivo = true;
    try {
        gen = generacija(db);
    } catch (const BazaGreska& e) {
        citljivo = false;
        qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
    }
    QSet<int> naplaceni;   // bills whose settlement the file got now
    for (const Zapis& z : procitaj()) {
        if (z.kasa != brojKase || z.naplacen != 0 || naplaceni.contains(z.racun))
            continue;
        const QString privremeniFajl = folder + u'/' + z.privremeni;
        const bool ostaoPrivremeni = imaFolder && !z.privremeni.isEmpty() && QFileInfo::exists(privremeniFajl);
        if (ostaoPrivremeni && istiFajl(privremeniFajl, folder + u'/' + z.fajl)) {
            // Delivered under its own name too: the receipt left; only the
            // temporary name goes, and the line warns as any other.
            QFile::remove(privremeniFajl);
        } else if (ostaoPrivremeni) {
            // Stopped before its rename: no receipt left.
            QFile::remove(privremeniFajl);
            QString greska;
            if (!zameni(z.red, QByteArray(), &greska))
                qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
            if (!citljivo || z.generacija != gen)
                continue;
            try {
                Baza::izvrsi(db, QStringLiteral(
                    "DELETE FROM naplata_dnevnik WHERE BrojKase = :K AND FajlRacuna = :F AND Racun = :B"
                    " AND Naplacen = 0 AND Kada = :T"),
                    {{QStringLiteral("K"), z.kasa},
                     {QStringLiteral("F"), UredjajFajl::skrati(z.fajl, NAJVISE_FAJL)},
                     {QStringLiteral("B"), z.racun},
                     {QStringLiteral("T"), z.kada}});
            } catch (const BazaGreska& e) {
                qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
            }
            continue;
        }
        if (!citljivo || z.generacija != gen)
            continue;
        // Settled in the database after it: the file says so too.
        try {
            const int naplacen = Baza::vrednost(db, QStringLiteral(
                "SELECT Naplacen FROM naplata_dnevnik WHERE BrojKase = :K AND FajlRacuna = :F AND Racun = :B"),
                {{QStringLiteral("K"), z.kasa},
                 {QStringLiteral("F"), UredjajFajl::skrati(z.fajl, NAJVISE_FAJL)},
                 {QStringLiteral("B"), z.racun}}).toInt();
            QString greska;
            if (naplacen <= 0)
                continue;
            naplaceni.insert(z.racun);
            if (!dodaj({NAPLACEN, QString::number(z.racun), QString::number(naplacen)}, z.kada, &greska))
                qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
            citljivo = false;
        }
    }
    if (!imaFolder)
        return;
    // What else the writer left under a temporary name in this till's folder.
    for (const QString& ime : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (UredjajFajl::privremenoIme(ime))
            QFile::remove(folder + u'/' + ime);
}

void razresiUBazi(const QSqlDatabase& db, int racun, int broj)
{
    Baza::izvrsi(db, QStringLiteral("UPDATE naplata_dnevnik SET Naplacen = :N WHERE Racun = :B AND Naplacen = 0"),
                 {{QStringLiteral("N"), broj}, {QStringLiteral("B"), racun}});
}

} // namespace NaplataDnevnik
