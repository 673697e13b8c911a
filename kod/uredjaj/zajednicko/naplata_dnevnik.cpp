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
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstring>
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

// Appends the line `b`, on the disk before it returns.
bool dodajLiniju(const QByteArray& b, QString* greska)
{
    QMutexLocker l(&brava());
    const QString put = putanja();
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(b) != b.size() || !f.flush()
        || ::fdatasync(f.handle()) != 0) {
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
// only line).  The last line of the file
// is rewritten in place: `novo` differs from it only in its last field, so
// a till stopped halfway leaves the same receipt or a broken line nobody
// reads.  Another line is replaced by writing the file anew beside it.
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
    if (od + staro.size() == sadrzaj.size()) {
        const bool ok = f.seek(od) && f.write(novo) == novo.size() && f.flush()
            && f.resize(od + novo.size()) && ::fdatasync(f.handle()) == 0;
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

Otvoren otvori(int racun, int sto, int brojKase, const QString& artikli, const QString& fajl,
               const QDateTime& kada, int generacija, QString* greska)
{
    Otvoren o;
    const QByteArray b = linija({NEEVIDENTIRAN, QString::number(racun), QString::number(sto),
                                 QString::number(brojKase), artikli, fajl, RAZLOG_PREKID, QString::number(generacija)},
                                kada);
    QMutexLocker l(&brava());
    if (!dodajLiniju(b, greska))
        return o;
    uToku().insert(b);
    o.red = b;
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

bool zadrzi(const Otvoren& o, const QString& razlog, QString* greska)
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

// One receipt of the file.
struct Zapis {
    QDateTime kada;
    int racun = 0;
    int sto = 0;
    int kasa = 0;
    QString artikli, fajl, razlog;
    int generacija = 0;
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
        const QStringList p = QString::fromUtf8(linija).trimmed().split(u'\t');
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
            otvoreni[racun] << int(r.size());
            if (nov && novi)
                *novi << int(r.size());
            r << z;
        } else if (p.value(1) == NAPLACEN) {
            for (int i : otvoreni.take(racun))
                r[i].naplacen = p.value(3).toInt();
        }
        if (kraj)
            *kraj = pozicija;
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
                // A row the database already has stays as it is: a settlement
                // since may have marked it.
                Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog,"
                    " Naplacen) VALUES (:T, :B, :S, :K, :A, :F, :R, :N) ON DUPLICATE KEY UPDATE rbr = rbr"),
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

void razresiUBazi(const QSqlDatabase& db, int racun, int broj)
{
    Baza::izvrsi(db, QStringLiteral("UPDATE naplata_dnevnik SET Naplacen = :N WHERE Racun = :B AND Naplacen = 0"),
                 {{QStringLiteral("N"), broj}, {QStringLiteral("B"), racun}});
}

} // namespace NaplataDnevnik
