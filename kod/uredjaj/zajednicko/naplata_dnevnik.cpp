#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

#include "kod/baza/baza.h"
#include "kod/baza/shema.h"
#include "kod/uredjaj/zajednicko/uredjaj_fajl.h"
#include "platforma/ceo_fajl.h"
#include "platforma/putanje.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace NaplataDnevnik {

std::function<void()> posleNamere;

namespace {

const QString NEEVIDENTIRAN = QStringLiteral("NEEVIDENTIRAN");
const QString NAPLACEN = QStringLiteral("NAPLACEN");
const QString ODUSTAO = QStringLiteral("ODUSTAO");
const QString FORMAT_VREMENA = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Widths of the table's file name columns.
constexpr int NAJVISE_FAJL = 100;
constexpr int NAJVISE_RAZLOG = 2000;
constexpr int NAJVISE_OPIS = 200;

// The items as the line carries them ("12,13,14") and as the row does (a
// JSON array, null for none: a row of an older version).
QString uTekst(const QList<int>& stavke)
{
    QStringList r;
    for (int s : stavke)
        r << QString::number(s);
    return r.join(u',');
}

QList<int> izTeksta(const QString& tekst)
{
    QList<int> r;
    for (const QString& d : tekst.split(u',', Qt::SkipEmptyParts))
        if (bool ok = false; d.toInt(&ok), ok)
            r << d.toInt();
    return r;
}

QVariant uJson(const QList<int>& stavke)
{
    return stavke.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u'[' + uTekst(stavke) + u']');
}

// The rows per item of the journal's row `rbr` (naplata_dnevnik_stavke):
// each item with the bill it was settled on (`naplacene`, 0 not yet).
// Rows it has already stay as they are.
void upisiStavke(const QSqlDatabase& db, int rbr, const QList<int>& stavke, const QHash<int, int>& naplacene)
{
    if (stavke.isEmpty())
        return;
    QStringList redovi;
    QVariantMap p{{QStringLiteral("D"), rbr}};
    for (qsizetype i = 0; i < stavke.size(); ++i) {
        redovi << QStringLiteral("(:D, :S%1, :N%1)").arg(i);
        p.insert(QStringLiteral("S%1").arg(i), stavke.at(i));
        p.insert(QStringLiteral("N%1").arg(i), naplacene.value(stavke.at(i)));
    }
    Baza::izvrsi(db, QStringLiteral("INSERT IGNORE INTO naplata_dnevnik_stavke (Dnevnik, Stavka, Naplacena) VALUES ")
                         + redovi.join(QStringLiteral(", ")),
                 p);
}

bool preklapaju(const QList<int>& a, const QList<int>& b)
{
    return std::any_of(a.cbegin(), a.cend(), [&](int s) { return b.contains(s); });
}

// What a settlement of the items `placeno` from bill `racun` does to the
// receipt `z` not settled yet: those of its items it still carried
// unsettled are settled, whatever bill held them then or now (a merge, a
// split part moved, a room); once none is left the receipt is settled
// (`naplacen`, the bill they were settled on).  A receipt or a settlement
// of an older version, without items, by its bill: a receipt of an older
// version ends with its whole bill only (the bill itself settled, not a
// round or split part on a bill of its own; a settlement of an older
// version ends it too).  Whether it touched the receipt.
template <typename Z>
bool naplati(Z& z, const QList<int>& placeno, int racun, int naplacen)
{
    if (z.stavke.isEmpty() || placeno.isEmpty()) {
        if (z.racun != racun)
            return false;
        if (z.stavke.isEmpty() && !placeno.isEmpty() && naplacen != racun)
            return false;
        z.ostalo.clear();
        z.naplacen = naplacen;
        return true;
    }
    bool dirnut = false;
    for (qsizetype i = z.ostalo.size() - 1; i >= 0; --i) {
        if (!placeno.contains(z.ostalo.at(i)))
            continue;
        z.naplacene.insert(z.ostalo.at(i), naplacen);
        z.ostalo.removeAt(i);
        dirnut = true;
    }
    if (dirnut && z.ostalo.isEmpty())
        z.naplacen = naplacen;
    return dirnut;
}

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
    if (!ok || !f.seek(kraj)) {
        if (greska)
            *greska = greskaFajla(f);
        return false;
    }
    QString razlog;
    if (!CeoFajl::upisiU(f, b, true, &razlog)) {
        // What part of the line got there goes again (a torn line).
        f.resize(kraj);
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(put, razlog);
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
    // Whole on the disk or not at all: a full disk leaves the old journal.
    const QByteArray b = sadrzaj.left(od) + novo + sadrzaj.mid(od + staro.size());
    QString razlog;
    if (!CeoFajl::upisi(putanja(), b, &razlog)) {
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(putanja(), razlog);
        return false;
    }
    return true;
}

} // namespace

Otvoren otvori(const QSqlDatabase& db, int racun, int sto, int brojKase, const QString& artikli, const QString& fajl,
               const QString& privremeni, const QDateTime& kada, int generacija, const Sadrzaj& sadrzaj,
               QString* greska)
{
    Otvoren o;
    const QString oznaka = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray b = linija({NEEVIDENTIRAN, QString::number(racun), QString::number(sto),
                                 QString::number(brojKase), artikli, fajl, RAZLOG_PREKID, QString::number(generacija),
                                 privremeni, oznaka, uTekst(sadrzaj.stavke), sadrzaj.opis},
                                kada);
    {
        QMutexLocker l(&brava());
        if (!dodajLiniju(b, greska))
            return o;
        o.red = b;
        uToku().insert(b);
    }
    try {
        // The row for every till, with a row per item it carries, committed
        // together before the file leaves: this delivery's own (by its
        // mark), also under a gateway's fixed name.  Sent twice (the answer
        // lost), it is the same row.
        int rbr = 0;
        Baza::samostalnoZajedno(db, [&](const QSqlDatabase& druga) {
            const QSqlQuery q = Baza::izvrsi(druga, QStringLiteral(
                "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog, Naplacen,"
                " Oznaka, Stavke, Opis, PoStavkama) VALUES (:T, :B, :S, :K, :A, :F, :R, 0, :O, :ST, :OP, 1)"
                " ON DUPLICATE KEY UPDATE rbr = LAST_INSERT_ID(rbr)"),
                {{QStringLiteral("T"), kada.addMSecs(-kada.time().msec())},   // as the line has it
                 {QStringLiteral("B"), racun},
                 {QStringLiteral("S"), sto},
                 {QStringLiteral("K"), brojKase},
                 {QStringLiteral("A"), UredjajFajl::skrati(artikli, NAJVISE_FAJL)},
                 {QStringLiteral("F"), UredjajFajl::skrati(fajl, NAJVISE_FAJL)},
                 {QStringLiteral("R"), RAZLOG_PREKID},
                 {QStringLiteral("O"), oznaka},
                 {QStringLiteral("ST"), uJson(sadrzaj.stavke)},
                 {QStringLiteral("OP"), UredjajFajl::skrati(sadrzaj.opis, NAJVISE_OPIS)}});
            rbr = q.lastInsertId().toInt();
            upisiStavke(druga, rbr, sadrzaj.stavke, {});
        });
        if (posleNamere)
            posleNamere();
        o.rbr = rbr;
    } catch (const BazaGreska& e) {
        if (greska)
            *greska = QStringLiteral("dnevnik fiskalnih računa u bazi nije upisan: %1").arg(e.poruka());
        if (!e.prekinutaVeza()) {
            // The server refused the row: there is none.
            odustani(db, o);
            return {};
        }
        // The connection went with the row on its way: the server may still
        // write it (a server that went silent answers later), and every till
        // would warn of a receipt that never left.  The line becomes the
        // note that this till gave the row up, and the row goes when the
        // server answers again (posalji) or at the next start (oporavi).
        QMutexLocker l(&brava());
        uToku().remove(o.red);
        QString g;
        if (!zameni(o.red, linija({ODUSTAO, QString::number(racun), QString::number(brojKase), oznaka}, kada), &g))
            qWarning("Quelmari: dnevnik naplate: %s", qPrintable(g));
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
    // The row is this delivery's alone.
    if (o.rbr <= 0)
        return;
    try {
        Baza::samostalno(db, QStringLiteral("DELETE d, s FROM naplata_dnevnik d"
                                            " LEFT JOIN naplata_dnevnik_stavke s ON s.Dnevnik = d.rbr"
                                            " WHERE d.rbr = :R AND d.Naplacen = 0"),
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
    bool kasnije = false;
    if (o.rbr > 0) {
        try {
            Baza::samostalno(db, QStringLiteral("UPDATE naplata_dnevnik SET Razlog = :R WHERE rbr = :N AND Naplacen = 0"),
                             {{QStringLiteral("R"), UredjajFajl::skrati(razlog, NAJVISE_RAZLOG)},
                              {QStringLiteral("N"), o.rbr}});
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
            kasnije = e.prekinutaVeza();
        }
    }
    const bool ok = zameni(o.red, novo, greska);
    // The server did not answer: the line with the reason goes to it once
    // it does, from a thread of its own.
    if (ok && kasnije)
        posaljiKasnije(db);
    return ok;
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
    const QByteArray sadrzaj = QByteArray::number(n) + '\n' + prviRed();
    QString razlog;
    if (!CeoFajl::upisi(putanjaPoslato(), sadrzaj, &razlog)) {
        if (greska)
            *greska = QStringLiteral("%1: %2").arg(putanjaPoslato(), razlog);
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
        "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\t(NEEVIDENTIRAN|NAPLACEN|ODUSTAO)\\t"));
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
        // Older lines: without the mark, the items and what the receipt
        // carried, without the temporary file, without the generation (of
        // generation 0).
        ok = p.size() >= 8 && p.size() <= 13;
        for (int i : {2, 3, 4})
            broj(i);
        if (p.size() >= 9)
            broj(8);
        ok = ok && !p.value(6).isEmpty();
    } else if (p.at(1) == ODUSTAO) {
        ok = p.size() == 5 && !p.at(4).isEmpty();
        broj(2);
        broj(3);
    } else {
        ok = p.size() == 4 || p.size() == 5;   // an older one without the items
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
    QString oznaka;     // the delivery's mark (its row's too)
    QList<int> stavke;  // the items it carried; none: a line of an older version
    QString opis;       // what it carried, for the warning
    QByteArray red;     // the line as it is in the file
    QList<int> ostalo;  // of its items those no settlement after it in this file settled
    QHash<int, int> naplacene;   // its items settled after it in this file, and on which bill
    int naplacen = 0;   // the bill on which the last of it was settled after it in this file, 0 not yet
};

// A receipt whose intent the till gave up while the database did not
// answer (otvori): its row may have reached the database all the same.
struct Odustao {
    int racun = 0;
    int kasa = 0;
    QString oznaka;
    QByteArray red;
    bool nov = false;   // from byte `od` on (procitaj)
};

// The file's receipts, each with the settlement of what it carried that
// followed it in the file; the lines from byte `od` on (complete lines
// only) in `novi`, and in `kraj` the offset after the last complete line;
// the intents given up in `odustali`.
QList<Zapis> procitaj(qint64 od = 0, QList<int>* novi = nullptr, qint64* kraj = nullptr,
                      QList<Odustao>* odustali = nullptr)
{
    QList<Zapis> r;
    if (kraj)
        *kraj = od;
    QMutexLocker l(&brava());
    QFile f(putanja());
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QList<int> otvoreni;   // the receipts not settled since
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
            z.oznaka = p.value(10);
            if (z.oznaka.isEmpty())
                z.oznaka = staraOznaka(z.kada, z.racun, z.kasa, z.fajl);
            z.stavke = izTeksta(p.value(11));
            z.ostalo = z.stavke;
            z.opis = p.value(12);
            z.red = linija;
            otvoreni << int(r.size());
            if (nov && novi)
                *novi << int(r.size());
            r << z;
        } else if (p.value(1) == NAPLACEN) {
            // The items settled, of whatever receipt carried them, on
            // whatever bill; a receipt is settled once all it carried is,
            // those of other rounds or parts stay open.
            const QList<int> placeno = izTeksta(p.value(4));
            for (auto it = otvoreni.begin(); it != otvoreni.end();) {
                naplati(r[*it], placeno, racun, p.value(3).toInt());
                if (r.at(*it).naplacen != 0)
                    it = otvoreni.erase(it);
                else
                    ++it;
            }
        } else if (odustali) {
            odustali->append({racun, p.value(3).toInt(), p.value(4), linija, nov});
        }
    }
    return r;
}

// "RAC_100001.xml na kasi 1: tura 1, iznos 2,650.00" in the warning of
// bill `racun`; a receipt issued for another bill `izdatZa` (its items
// moved to this one since) names that bill, so that it is found on the
// device: "RAC_100001.xml na kasi 1, izdat za račun 15: ceo račun, ...".
QString navod(const QString& fajl, int kasa, const QString& opis, int izdatZa, int racun)
{
    QString t = QStringLiteral("%1 na kasi %2").arg(fajl).arg(kasa);
    if (izdatZa != racun)
        t += QStringLiteral(", izdat za račun %1").arg(izdatZa);
    return opis.isEmpty() ? t : QStringLiteral("%1: %2").arg(t, opis);
}

QString tekstUpozorenja(int racun, const QStringList& navodi)
{
    if (navodi.isEmpty())
        return QString();
    return QStringLiteral(
        "Pažnja: za račun %1 je već izdat fiskalni račun (%2), a naplata nije evidentirana u bazi.\n"
        "Proverite na fiskalnom uređaju da li je račun odštampan pre nego što ga izdate ponovo.")
        .arg(racun)
        .arg(navodi.join(QStringLiteral("; ")));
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

QString staraOznaka(const QDateTime& kada, int racun, int brojKase, const QString& fajl)
{
    const QByteArray b = QStringList{kada.toString(FORMAT_VREMENA), QString::number(racun),
                                     QString::number(brojKase), UredjajFajl::skrati(fajl, NAJVISE_FAJL)}
                             .join(u'\t')
                             .toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex());
}

bool upisiNaplacen(int racun, int broj, const QList<int>& stavke, const QDateTime& kada, QString* greska)
{
    QList<Zapis> zapisi = procitaj();
    if (std::none_of(zapisi.begin(), zapisi.end(), [&](Zapis& z) {
            return z.naplacen == 0 && naplati(z, stavke, racun, broj);
        }))
        return true;
    return dodaj({NAPLACEN, QString::number(racun), QString::number(broj), uTekst(stavke)}, kada, greska);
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
    QStringList navodi;
    for (const Zapis& z : procitaj())
        if (z.racun == racun && z.naplacen == 0)
            navodi << navod(z.fajl, z.kasa, z.opis, z.racun, racun);
    return tekstUpozorenja(racun, navodi);
}

namespace {

// The warning of bill `racun` for the open intents that carried any item it
// holds now not settled since, or with `samo` any of those items alone.
QString upozorenjeZa(const QSqlDatabase& db, int racun, const QList<int>* samo);

} // namespace

QString upozorenje(const QSqlDatabase& db, int racun)
{
    return upozorenjeZa(db, racun, nullptr);
}

QString upozorenjeStavki(const QSqlDatabase& db, int racun, const QList<int>& stavke)
{
    return stavke.isEmpty() ? QString() : upozorenjeZa(db, racun, &stavke);
}

namespace {

QString upozorenjeZa(const QSqlDatabase& db, int racun, const QList<int>* samo)
{
    // The open intents that carried any item the bill holds now not
    // settled since (a merge, a split part moved, a room's bill: the items
    // keep their numbers), found from the bill's items by the item
    // (naplata_dnevnik_stavke), a row of an older version (no items) by
    // its bill: till, file, mark, the bill it was issued for and what it
    // carried, oldest first.  Whatever number of intents is open elsewhere,
    // this reads the bill's items and their own rows alone.
    struct Red {
        int kasa;
        QString fajl, oznaka, opis;
        int racun;
    };
    QList<Red> uBazi;
    bool procitano = false;
    int gen = 0;
    QVariantMap pu{{QStringLiteral("B"), racun}};
    QString samoStavke;
    if (samo) {
        QStringList l;
        for (qsizetype i = 0; i < samo->size(); ++i) {
            l << QStringLiteral(":S%1").arg(i);
            pu.insert(QStringLiteral("S%1").arg(i), samo->at(i));
        }
        samoStavke = QStringLiteral(" AND s.RBR IN (%1)").arg(l.join(QStringLiteral(", ")));
    }
    try {
        // The generation and the rows in one read (the payment screen opens
        // on it): a row with the generation alone when none warns.  An
        // intent a till of the version before the rows per item wrote for
        // this bill since this till started (a site upgraded till by till;
        // found by the open intents' key of the bill) gets its rows first,
        // and the bill is read again.
        const QString sql =
            QStringLiteral("SELECT g.Generacija, d.rbr, d.BrojKase, d.FajlRacuna, d.Oznaka, d.Opis, d.Racun, g.Stari"
                           " FROM (SELECT ") + KOLONA_GENERACIJE
                + QStringLiteral(" AS Generacija, EXISTS (SELECT 1") + Shema::NAMERE_BEZ_STAVKI
                + QStringLiteral(" AND d.Racun = :B) AS Stari) AS g"
                                 " LEFT JOIN (SELECT n.Dnevnik AS rbr FROM zaduzenjestavke s"
                                 " JOIN naplata_dnevnik_stavke n ON n.Stavka = s.RBR AND n.Naplacena = 0"
                                 " WHERE s.BrojDokumenta = :B")
                + samoStavke
                + QStringLiteral(" UNION SELECT rbr FROM naplata_dnevnik"
                                 " WHERE Naplacen = 0 AND Racun = :B AND Stavke IS NULL) AS o ON TRUE"
                                 " LEFT JOIN naplata_dnevnik d ON d.rbr = o.rbr AND d.Naplacen = 0"
                                 " ORDER BY d.Kada, d.rbr");
        QSqlQuery q = Baza::izvrsi(db, sql, pu);
        bool red = q.next();
        if (red && q.value(7).toInt() == 1) {
            Shema::stavkeDnevnika(db);
            q = Baza::izvrsi(db, sql, pu);
            red = q.next();
        }
        for (; red; red = q.next()) {
            gen = q.value(0).toInt();
            if (!q.value(1).isNull())
                uBazi.append({q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(),
                              q.value(5).toString(), q.value(6).toInt()});
        }
        procitano = true;
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
    }
    QStringList navodi;
    for (const Red& r : std::as_const(uBazi))
        navodi << navod(r.fajl, r.kasa, r.opis, r.racun, racun);

    // This till's receipts the database does not have yet (once it has them
    // it knows best: another till may have settled them since).  Without
    // the database: those issued for this bill.
    QList<Zapis> zapisi = procitaj();
    zapisi.removeIf([&](const Zapis& z) { return z.naplacen != 0 || (procitano && z.generacija != gen); });
    const auto poBroju = [&] {
        for (const Zapis& z : std::as_const(zapisi))
            if (z.racun == racun)
                navodi << navod(z.fajl, z.kasa, z.opis, z.racun, racun);
        return tekstUpozorenja(racun, navodi);
    };
    if (!procitano)
        return poBroju();
    if (zapisi.isEmpty())
        return tekstUpozorenja(racun, navodi);
    // Rare (a receipt of this till not settled in its file): the bill's
    // items and which of those receipts the database has, in one read.
    QList<int> stavke;
    QSet<QString> poznati;   // "till/mark"
    try {
        QStringList uslovi;
        QVariantMap p{{QStringLiteral("B"), racun}};
        for (qsizetype i = 0; i < zapisi.size(); ++i) {
            uslovi << QStringLiteral("(BrojKase = :K%1 AND Oznaka = :O%1)").arg(i);
            p.insert(QStringLiteral("K%1").arg(i), zapisi.at(i).kasa);
            p.insert(QStringLiteral("O%1").arg(i), zapisi.at(i).oznaka);
        }
        QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
            "SELECT 0, RBR, NULL FROM zaduzenjestavke WHERE BrojDokumenta = :B"
            " UNION ALL SELECT 1, BrojKase, Oznaka FROM naplata_dnevnik WHERE ") + uslovi.join(QStringLiteral(" OR ")),
            p);
        while (q.next()) {
            if (q.value(0).toInt() == 0) {
                if (!samo || samo->contains(q.value(1).toInt()))
                    stavke << q.value(1).toInt();
            } else
                poznati.insert(q.value(1).toString() + u'/' + q.value(2).toString());
        }
    } catch (const BazaGreska& e) {
        qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
        return poBroju();
    }
    for (const Zapis& z : std::as_const(zapisi)) {
        if (poznati.contains(QString::number(z.kasa) + u'/' + z.oznaka))
            continue;
        if (z.stavke.isEmpty() ? z.racun == racun : preklapaju(z.ostalo, stavke))
            navodi << navod(z.fajl, z.kasa, z.opis, z.racun, racun);
    }
    return tekstUpozorenja(racun, navodi);
}

} // namespace

namespace {

// The row of the delivery `oznaka` of till `kasa` not settled, with its
// rows per item.
void obrisiNameru(const QSqlDatabase& db, int kasa, const QString& oznaka)
{
    Baza::izvrsi(db, QStringLiteral(
        "DELETE d, s FROM naplata_dnevnik d LEFT JOIN naplata_dnevnik_stavke s ON s.Dnevnik = d.rbr"
        " WHERE d.BrojKase = :K AND d.Oznaka = :O AND d.Naplacen = 0"),
        {{QStringLiteral("K"), kasa}, {QStringLiteral("O"), oznaka}});
}

// The row of an intent this till gave up (otvori), if the server wrote it:
// never settled, it goes; settled meanwhile, it stays as it is.
void obrisiOdustali(const QSqlDatabase& db, const Odustao& o)
{
    obrisiNameru(db, o.kasa, o.oznaka);
}

} // namespace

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
    QList<Odustao> odustali;
    const QList<Zapis> zapisi = procitaj(od, &novi, &kraj, &odustali);
    odustali.removeIf([](const Odustao& o) { return !o.nov; });
    if (!novi.isEmpty() || !odustali.isEmpty()) {
        const Baza::Ishod i = Baza::akcija(db, QString(), [&] {
            for (const Odustao& o : std::as_const(odustali))
                obrisiOdustali(db, o);
            const int gen = generacija(db);
            for (int n : novi) {
                const Zapis& z = zapisi.at(n);
                if (z.generacija != gen)
                    continue;
                // A row the database already has (the receipt's intent, or
                // handed over before) stays as it is but for the reason of
                // an open one: a settlement since may have marked it; so do
                // its rows per item, which a row of another version may
                // lack.
                const QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                    "INSERT INTO naplata_dnevnik (Kada, Racun, STO, BrojKase, FajlArtikala, FajlRacuna, Razlog,"
                    " Naplacen, Oznaka, Stavke, Opis, PoStavkama) VALUES (:T, :B, :S, :K, :A, :F, :R, :N, :O, :ST, :OP, 1)"
                    " ON DUPLICATE KEY UPDATE Razlog = IF(Naplacen = 0, VALUES(Razlog), Razlog),"
                    " rbr = LAST_INSERT_ID(rbr)"),
                    {{QStringLiteral("T"), z.kada.isValid() ? z.kada : QDateTime::currentDateTime()},
                     {QStringLiteral("B"), z.racun},
                     {QStringLiteral("S"), z.sto},
                     {QStringLiteral("K"), z.kasa},
                     {QStringLiteral("A"), UredjajFajl::skrati(z.artikli, NAJVISE_FAJL)},
                     {QStringLiteral("F"), UredjajFajl::skrati(z.fajl, NAJVISE_FAJL)},
                     {QStringLiteral("R"), UredjajFajl::skrati(z.razlog, NAJVISE_RAZLOG)},
                     {QStringLiteral("N"), z.naplacen},
                     {QStringLiteral("O"), z.oznaka},
                     {QStringLiteral("ST"), uJson(z.stavke)},
                     {QStringLiteral("OP"), UredjajFajl::skrati(z.opis, NAJVISE_OPIS)}});
                QHash<int, int> naplacene = z.naplacene;
                if (z.naplacen != 0)
                    for (int st : z.stavke)
                        naplacene.insert(st, naplacene.value(st, z.naplacen));
                upisiStavke(db, q.lastInsertId().toInt(), z.stavke, naplacene);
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
    QSet<QString> cuvaj;   // temporary files whose line stays until the next start
    QList<Odustao> odustali;
    const QList<Zapis> zapisi = procitaj(0, nullptr, nullptr, &odustali);
    // The intents this till gave up: whatever the server wrote of them
    // before this start is there now; their rows go, then their notes.
    for (const Odustao& o : std::as_const(odustali)) {
        if (!citljivo || o.kasa != brojKase)
            continue;
        try {
            obrisiOdustali(db, o);
        } catch (const BazaGreska& e) {
            qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
            continue;
        }
        QString greska;
        if (!zameni(o.red, QByteArray(), &greska))
            qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
    }
    for (const Zapis& z : zapisi) {
        if (z.kasa != brojKase || z.naplacen != 0)
            continue;
        const QString privremeniFajl = folder + u'/' + z.privremeni;
        const bool ostaoPrivremeni = imaFolder && !z.privremeni.isEmpty() && QFileInfo::exists(privremeniFajl);
        if (ostaoPrivremeni && istiFajl(privremeniFajl, folder + u'/' + z.fajl)) {
            // Delivered under its own name too: the receipt left; only the
            // temporary name goes, and the line warns as any other.
            QFile::remove(privremeniFajl);
        } else if (ostaoPrivremeni) {
            // Stopped before its rename: no receipt left.  Its row and line
            // go first, the file last: stopped in between, the file is found
            // again (the clean-up below takes it), never a line whose
            // evidence is gone.  A row the database could not drop keeps its
            // line and file for the next start.
            bool ostaje = !citljivo;
            if (citljivo && z.generacija == gen) {
                try {
                    obrisiNameru(db, z.kasa, z.oznaka);
                } catch (const BazaGreska& e) {
                    qWarning("Quelmari: dnevnik naplate u bazi: %s", qPrintable(e.poruka()));
                    ostaje = true;
                }
            }
            QString greska;
            if (!ostaje && !zameni(z.red, QByteArray(), &greska)) {
                qWarning("Quelmari: dnevnik naplate: %s", qPrintable(greska));
                ostaje = true;
            }
            if (ostaje)
                cuvaj.insert(z.privremeni);
            else
                QFile::remove(privremeniFajl);
            continue;
        }
        if (!citljivo || z.generacija != gen)
            continue;
        // Settled in the database after it: the file says so too.
        try {
            const int naplacen = Baza::vrednost(db, QStringLiteral(
                "SELECT Naplacen FROM naplata_dnevnik WHERE BrojKase = :K AND Oznaka = :O"),
                {{QStringLiteral("K"), z.kasa}, {QStringLiteral("O"), z.oznaka}}).toInt();
            QString greska;
            if (naplacen <= 0)
                continue;
            if (!dodaj({NAPLACEN, QString::number(z.racun), QString::number(naplacen), uTekst(z.stavke)}, z.kada,
                       &greska))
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
        if (UredjajFajl::privremenoIme(ime) && !cuvaj.contains(ime))
            QFile::remove(folder + u'/' + ime);
}

namespace {

// The open intents that carried any of the items `stavke` not settled yet
// (found by the item) and the rows of an older version of bill `racun` (no
// items), locked by their key; with `oznaci` those items settled in them on
// bill `broj`; then each of them ends (on bill `broj`) none of whose items
// is left unsettled on a bill (an item deleted since warns nowhere), and a
// row of an older version once no item of its bill is left unsettled.
void razresi(const QSqlDatabase& db, int racun, int broj, const QList<int>& stavke, bool oznaci)
{
    QVariantMap p{{QStringLiteral("N"), broj}, {QStringLiteral("B"), racun}};
    QStringList uStavke;
    for (qsizetype i = 0; i < stavke.size(); ++i) {
        uStavke << QStringLiteral(":S%1").arg(i);
        p.insert(QStringLiteral("S%1").arg(i), stavke.at(i));
    }
    const QString skupStavki = uStavke.isEmpty() ? QStringLiteral("NULL") : uStavke.join(QStringLiteral(", "));
    // Read, not locked, so another till's intents are neither locked nor
    // waited for whatever way the server reads them.
    QStringList uNamere;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT Dnevnik FROM naplata_dnevnik_stavke WHERE Stavka IN (%1) AND Naplacena = 0"
        " UNION SELECT rbr FROM naplata_dnevnik WHERE Naplacen = 0 AND Racun = :B AND Stavke IS NULL").arg(skupStavki), p);
    while (q.next()) {
        uNamere << QStringLiteral(":D%1").arg(uNamere.size());
        p.insert(uNamere.last().mid(1), q.value(0).toInt());
    }
    if (uNamere.isEmpty())
        return;
    const QString skupNamera = uNamere.join(QStringLiteral(", "));
    // Their rows locked, by their key alone (an update that changes
    // nothing; a row another till holds that is not one of them is passed
    // by): a settlement of another part of one intent takes its turn here,
    // before either touches a row of its items.
    Baza::izvrsi(db, QStringLiteral("UPDATE naplata_dnevnik SET Naplacen = Naplacen WHERE rbr IN (%1)").arg(skupNamera), p);
    if (oznaci && !stavke.isEmpty())
        Baza::izvrsi(db, QStringLiteral(
            "UPDATE naplata_dnevnik_stavke SET Naplacena = :N"
            " WHERE Dnevnik IN (%1) AND Stavka IN (%2) AND Naplacena = 0").arg(skupNamera, skupStavki), p);
    // Its other items are read as they were committed, not locked (the
    // intent's row is).  (Naplacen + 0: the rows by their key, never the
    // key of the house's open intents.)  A row of an older version carried
    // its whole bill: a round or split part settled leaves it open.
    Baza::izvrsi(db, QStringLiteral(
        "UPDATE naplata_dnevnik d SET Naplacen = :N WHERE d.rbr IN (%1) AND d.Naplacen + 0 = 0 AND NOT EXISTS (SELECT 1"
        " FROM naplata_dnevnik_stavke s JOIN zaduzenjestavke z ON z.RBR = s.Stavka"
        " WHERE s.Dnevnik = d.rbr AND s.Naplacena = 0)"
        " AND (d.Stavke IS NOT NULL OR NOT EXISTS (SELECT 1 FROM zaduzenjestavke r"
        " WHERE r.BrojDokumenta = d.Racun AND r.Naplaceno = 0))").arg(skupNamera), p);
}

} // namespace

void razresiUBazi(const QSqlDatabase& db, int racun, int broj, const QList<int>& stavke)
{
    razresi(db, racun, broj, stavke, true);
}

void obrisane(const QSqlDatabase& db, int racun, const QList<int>& stavke)
{
    razresi(db, racun, racun, stavke, false);
}

} // namespace NaplataDnevnik
