/*
 * Serves the staff page of the back office: the staff list, saving and removing staff members, the
 * hours and pay of a period, photos and starting the page-titles program. Saving a code runs in a
 * fixed order: the server-wide code lock is taken, then a transaction runs the checks and the
 * write, then the lock is released. This ensures two back offices cannot both store the same code.
 * The attendance table `tbl_promet` is only read here: open rows (pro_Akcija 1) block edits and
 * removal, and completed rows (pro_Akcija 2) are summed into hours.
 */
#include "kod/posao/ljudi/osoblje_posao.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/katalog.h"
#include "platforma/ceo_fajl.h"
#include "platforma/pokretac.h"
#include "platforma/putanje.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QBuffer>

namespace OsobljePosao {

using StranaUnosa::Mod;
using StranaUnosa::Rezultat;


const OpisUloge& opis(Uloga u)
{
    // Indexed by the enum's value, so the rows must stay in the order of Uloga and BROJ_ULOGA must
    // match the enum's count.
    static const OpisUloge tabela[BROJ_ULOGA] = {
        {QStringLiteral("Konobar"), QStringLiteral("Konobar"), 0, QStringLiteral("Unos konobara"),
         QStringLiteral("Uneli ste novog konobara")},
        {QStringLiteral("Kuvar"), QStringLiteral("Kuvar"), 2, QStringLiteral("Unos kuvara"),
         QStringLiteral("Uneli ste novog kuvara")},
        {QStringLiteral("Manager"), QStringLiteral("Manager"), 2, QStringLiteral("Unos manager-a"),
         QStringLiteral("Uneli ste novog menadžera")},
        {QStringLiteral("Obezbedjenje"), QStringLiteral("Obezbedjenje"), 2, QStringLiteral("Unos obezbedjenja"),
         QStringLiteral("Uneli ste novo obezbedjenje")},
        {QStringLiteral("Vozaci"), QStringLiteral("Vozac"), 2, QStringLiteral("Unos vozaca"),
         QStringLiteral("Uneli ste novog vozaca")},
    };
    return tabela[int(u)];
}

std::optional<QString> naslovIzmene(Uloga u)
{
    switch (u) {
    case Uloga::Konobar: return QStringLiteral("Izmena konobara");
    case Uloga::Kuvar: return QStringLiteral("Izmena kuvara");
    case Uloga::Manager: return QStringLiteral("Izmena manager-a");
    case Uloga::Obezbedjenje: return QStringLiteral("Izmena obezbedjenje");
    case Uloga::Vozaci: break;
    }
    // Drivers get no edit title, so the caller keeps the title it already shows.
    return std::nullopt;
}

Skup spisak(const QSqlDatabase& db)
{
    Upit q = Katalog::upit(QStringLiteral("QKonobar_U"));
    return q.otvori(db);
}

QString maskiran(const QString& kod)
{
    // Only the length of the code shows: "1234" becomes "****".
    return QString(kod.size(), u'*');
}

bool naDuznosti(const QSqlDatabase& db, int rbr)
{
    // Any row with pro_Akcija 1 for this staff member counts, however old.
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM tbl_promet WHERE pro_Akcija = 1 AND pro_Zaposleni = :R"),
        {{QStringLiteral("R"), rbr}}).toInt() > 0;
}

namespace {

// Another listed staff member with the code (compared as the tills compare it).
bool kodZauzet(const QSqlDatabase& db, const QString& kod, int osim)
{
    // `<=>` is the null-safe comparison, so a row whose Indikator is NULL still counts as listed
    // and its code is taken. For a new entry `osim` is 0, and the row being edited is left out of
    // the check.
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COUNT(*) FROM konobar WHERE lozinka = :L AND NOT (Indikator <=> 1) AND rbr <> :R"),
        {{QStringLiteral("L"), kod}, {QStringLiteral("R"), osim}}).toInt() > 0;
}

} // namespace

bool zakljucajKodove(const QSqlDatabase& db, int sekundi)
{
    // The lock name carries the database name, so two databases on one server do not block each
    // other. GET_LOCK gives 1 when the lock is taken, 0 on timeout and NULL on error; both of the
    // last two read as 0 here, so they return false.
    return Baza::vrednost(db, QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.konobar.lozinka'), :S)"),
                          {{QStringLiteral("S"), sekundi}}).toInt() == 1;
}

void otkljucajKodove(const QSqlDatabase& db)
{
    // DO throws the result away. A lock this connection does not hold is simply not released.
    Baza::izvrsi(db, QStringLiteral("DO RELEASE_LOCK(CONCAT(DATABASE(), '.konobar.lozinka'))"));
}

Rezultat sacuvaj(const QSqlDatabase& db, const Unos& u)
{
    // The checks come in the order the page shows its refusals. Only the name and code refusals
    // point to a field.
    if (u.mod == Mod::Nista)
        return StranaUnosa::odbij(StranaUnosa::PORUKA_BEZ_MODA);
    if (!u.uloga)
        return StranaUnosa::odbij(PORUKA_BEZ_ULOGE);
    if (u.ime.isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_IMENA, QStringLiteral("Edit14"));
    // A code of blanks counts as empty, but a code with text is stored as typed, with its blanks,
    // and compared that way too.
    if (u.kod.trimmed().isEmpty())
        return StranaUnosa::odbij(PORUKA_BEZ_KODA, QStringLiteral("Edit15"));

    const bool unos = u.mod == Mod::Unos;
    QString greska = unos ? StranaUnosa::PORUKA_UNOS_NIJE : StranaUnosa::PORUKA_IZMENA_NIJE;
    Rezultat r;
    // The check and the write under the codes' lock, taken before the
    // transaction and given back after it ends, so the next save's check
    // reads this one's committed row.
    try {
        // The lock is taken outside Baza::akcija, so a timeout returns before any transaction
        // starts. The lock is then released after the transaction ends, whatever its outcome.
        if (!zakljucajKodove(db)) {
            r.poruka = Baza::PORUKA_ZAKLJUCANO;
            r.greskaBaze = true;
            return r;
        }
    } catch (const BazaGreska& e) {
        r.poruka = Baza::porukaZa(e, greska);
        r.greskaBaze = true;
        return r;
    }
    const Baza::Ishod ishod = Baza::akcija(db, greska, [&] {
        if (!unos && naDuznosti(db, u.rbr))
            throw Baza::Odbijanje{PORUKA_PRIJAVLJEN_IZMENA, {}};
        // The code is checked only after the on-duty check, so a staff member on duty is refused
        // for that reason first.
        if (kodZauzet(db, u.kod, unos ? 0 : u.rbr))
            throw Baza::Odbijanje{PORUKA_KOD_ZAUZET, {}};
        if (unos) {
            const OpisUloge& o = opis(*u.uloga);
            QVariantMap p{{QStringLiteral("konobar_P"), u.ime}, {QStringLiteral("lozinka_P"), u.kod},
                          {QStringLiteral("Opis_mesta"), o.opisMesta}, {QStringLiteral("Indikator"), o.indikator}};
            // The house accounts' rows are never a staff member's, also in
            // a database that has no such rows yet: the next row after them.
            // (The codes' lock orders the saves that read the last row.)
            const int sledeci = Baza::vrednost(db, QStringLiteral("SELECT COALESCE(MAX(rbr), 0) + 1 FROM konobar")).toInt();
            // The next rbr is checked against the house rows. If the table's largest rbr is 5, the
            // next would be 6 and falls in 6..9, so the row is written as 10. If the largest is
            // 12, the server's own numbering gives 13.
            const bool preskoci = sledeci >= PRVI_RED_KUCE && sledeci <= POSLEDNJI_RED_KUCE;
            if (preskoci)
                p.insert(QStringLiteral("rbr_P"), POSLEDNJI_RED_KUCE + 1);
            QSqlQuery q = Baza::izvrsi(db, preskoci
                ? QStringLiteral("insert into konobar (rbr, konobar, lozinka, Opis_mesta, Indikator)"
                                 " values (:rbr_P, :konobar_P, :lozinka_P, :Opis_mesta, :Indikator)")
                : QStringLiteral("insert into konobar (konobar, lozinka, Opis_mesta, Indikator)"
                                 "values (:konobar_P, :lozinka_P, :Opis_mesta, :Indikator)"), p);
            // With an explicit rbr the key is already known, so lastInsertId is used only when the
            // server picks the number.
            r.kljuc = preskoci ? POSLEDNJI_RED_KUCE + 1 : q.lastInsertId().toInt();
        } else {
            // Only a staff member still listed is changed: a row removed
            // meanwhile would otherwise get a code back.
            QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
                "UPDATE konobar SET konobar=:konobar_P,lozinka=:lozinka_P"
                " Where rbr = :S AND NOT (Indikator <=> 1)"),
                {{QStringLiteral("konobar_P"), u.ime}, {QStringLiteral("lozinka_P"), u.kod},
                 {QStringLiteral("S"), u.rbr}});
            // Zero changed rows means the row is gone or was removed meanwhile. That case is
            // refused with the "not changed" message, which is marked as a database error below.
            if (Baza::promenjeno(q) != 1)
                throw Baza::Odbijanje{StranaUnosa::PORUKA_IZMENA_NIJE, {}};
            r.kljuc = u.rbr;
        }
    });
    try {
        // Runs after the transaction whatever its outcome, so the next save's check sees this
        // one's committed row.
        otkljucajKodove(db);
    } catch (const BazaGreska&) {
        // A connection gone meanwhile has given the lock back with it.
    }
    r.ok = ishod.ok;
    if (ishod.ok) {
        r.poruka = unos ? opis(*u.uloga).porukaUneto : PORUKA_IZMENJEN;
    } else {
        r.poruka = ishod.poruka;
        // A plain refusal, such as a code already in use or a member on duty, is not a database
        // error. The vanished row from the update is the exception.
        r.greskaBaze = !ishod.odbijeno || ishod.poruka == StranaUnosa::PORUKA_IZMENA_NIJE;
        if (ishod.poruka == PORUKA_KOD_ZAUZET)
            r.polje = QStringLiteral("Edit15");
    }
    return r;
}

Rezultat ukloni(const QSqlDatabase& db, int rbr)
{
    Rezultat r;
    const Baza::Ishod ishod = Baza::akcija(db, Baza::PORUKA_PROMENA, [&] {
        if (naDuznosti(db, rbr))
            throw Baza::Odbijanje{PORUKA_PRIJAVLJEN_BRISANJE, {}};
        // Code "0" and Indikator 1 take the row out of the code check and the list, while its rbr
        // stays for old records.
        Baza::izvrsi(db, QStringLiteral("UPDATE konobar SET lozinka=0, Indikator=1 Where rbr = :S"),
                     {{QStringLiteral("S"), rbr}});
    });
    r.ok = ishod.ok;
    r.kljuc = rbr;
    r.poruka = ishod.ok ? PORUKA_OBRISAN : ishod.poruka;
    // A refusal because the member is on duty is not a database error; any other failure is.
    r.greskaBaze = !ishod.ok && !ishod.odbijeno;
    return r;
}

// ---------------------------------------------------------------------------

QString tekstSati(qint64 sekundi)
{
    // The sign is written once in front and the parts are built from the absolute value. -3661
    // becomes "-01:01:01" and 3600000 becomes "1000:00:00".
    const bool minus = sekundi < 0;
    const qint64 s = minus ? -sekundi : sekundi;
    return QStringLiteral("%1%2:%3:%4")
        .arg(minus ? QStringLiteral("-") : QString())
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

Skup sati(const QSqlDatabase& db, const QDate& d1, const QDate& d2)
{
    // The LEFT JOIN keeps hours of a staff member whose `konobar` row is gone, with the name and
    // rbr as NULL. The dates are bound as ISO text.
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT tbl_promet.pro_Zaposleni, konobar.konobar, konobar.rbr,"
        " SUM(TIMESTAMPDIFF(SECOND, tbl_promet.pro_UNOS, tbl_promet.pro_UNOS_IZL)) AS SEKUNDI"
        " FROM tbl_promet LEFT JOIN konobar ON tbl_promet.pro_Zaposleni = konobar.rbr"
        " WHERE tbl_promet.pro_Akcija = 2"
        " AND (tbl_promet.pro_Datum >= :D1 AND tbl_promet.pro_Datum <= :D2)"
        " GROUP BY tbl_promet.pro_Zaposleni, konobar.konobar, konobar.rbr"
        " ORDER BY tbl_promet.pro_Zaposleni"),
        {{QStringLiteral("D1"), d1.toString(Qt::ISODate)}, {QStringLiteral("D2"), d2.toString(Qt::ISODate)}});
    QVector<QVector<QVariant>> redovi;
    while (q.next()) {
        // SUM is NULL when no shift in the group has an end time; VREME then stays NULL instead of
        // showing "00:00:00".
        const QVariant s = q.value(3);
        redovi.append({q.value(0), q.value(1), q.value(2), s,
                       s.isNull() ? QVariant() : QVariant(tekstSati(s.toLongLong()))});
    }
    return Skup({QStringLiteral("pro_Zaposleni"), QStringLiteral("konobar"), QStringLiteral("rbr"),
                 QStringLiteral("SEKUNDI"), QStringLiteral("VREME")},
                redovi);
}

Skup smene(const QSqlDatabase& db, const QDate& d1, const QDate& d2, int rbr)
{
    Upit q = Katalog::upit(QStringLiteral("Q_Vreme_Zap_Anal"));
    q.postavi(QStringLiteral("D1"), d1);
    q.postavi(QStringLiteral("D2"), d2);
    q.postavi(QStringLiteral("ZAP"), rbr);
    return q.otvori(db);
}

std::optional<double> plata(const QString& vreme, double stopa)
{
    // p is one past the first ":". Requiring it in 3..5 means two to four hour digits; no colon
    // gives -1, so p is 0 and the text is refused.
    const int p = int(vreme.indexOf(u':')) + 1;
    if (p < 3 || p > 5)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int sati = vreme.left(p - 1).toInt(&ok1);
    const int minuti = vreme.mid(p, 2).toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    // "125:30:00" at 300: the colon's index is 3, so p is 4, the hours are "125" and the minutes
    // are "30". That gives 125*300 + 300*30/60 = 37650.
    return sati * stopa + stopa * minuti / 60.0;
}

// ---------------------------------------------------------------------------

QString putanjaSlike(int rbr)
{
    return Putanje::mapiraj(QStringLiteral("C:\\Quelmari\\images\\exit\\%1.png").arg(rbr));
}

bool sacuvajSliku(int rbr, const QString& izvor, QString* greska)
{
    auto neuspeh = [greska](const QString& t) {
        if (greska)
            *greska = t;
        return false;
    };
    QImageReader citac(izvor);
    // Applies the orientation stored in the picture's metadata, so a rotated photo is saved
    // upright.
    citac.setAutoTransform(true);
    const QImage slika = citac.read();
    if (slika.isNull())
        return neuspeh(QStringLiteral("Slika nije učitana: %1 (%2)").arg(izvor, citac.errorString()));
    const QString cilj = putanjaSlike(rbr);
    // An empty path means the path map gave no place for it. The folder is created before anything
    // is written.
    if (cilj.isEmpty() || !QDir().mkpath(QFileInfo(cilj).absolutePath()))
        return neuspeh(QStringLiteral("Slika nije sačuvana: folder %1 ne može da se napravi")
                           .arg(QFileInfo(cilj).absolutePath()));
    QByteArray png;
    QBuffer bafer(&png);
    // The PNG is built in memory first, so a failed encoding never touches the file on disk.
    if (!bafer.open(QIODevice::WriteOnly) || !slika.save(&bafer, "PNG"))
        return neuspeh(QStringLiteral("Slika nije sačuvana: %1 (PNG nije napravljen)").arg(cilj));
    // Whole on the disk, or the old photo stays.
    QString g;
    if (!CeoFajl::upisi(cilj, png, &g))
        return neuspeh(QStringLiteral("Slika nije sačuvana: %1 (%2)").arg(cilj, g));
    return true;
}

bool pokreniDravun(const Sesija& sesija, const QString& komandnaLinija)
{
    if (!sesija.administrator())
        return false;
    // Quoted parts stay one argument; the first part is the program and the rest are its
    // arguments.
    QStringList delovi = QProcess::splitCommand(komandnaLinija);
    if (delovi.isEmpty())
        return false;
    Pokretac::Poziv p;
    p.program = delovi.takeFirst();
    p.argumenti = delovi;
    return Pokretac::pokreni(p).pokrenut;
}

} // namespace OsobljePosao
