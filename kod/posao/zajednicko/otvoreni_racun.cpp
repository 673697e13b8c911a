#include "kod/posao/zajednicko/otvoreni_racun.h"

#include "kod/uredjaj/zajednicko/naplata_dnevnik.h"

#include "kod/baza/baza.h"

#include <algorithm>

namespace OtvoreniRacun {

bool izvrsi(const QSqlDatabase& db, const QString& porukaGreske, Rezultat& r,
            const std::function<void()>& posao)
{
    const Baza::Ishod i = Baza::akcija(db, porukaGreske, posao);
    r.ok = i.ok;
    if (!i.ok) {
        r.poruka = i.poruka;
        r.naslov = i.naslov;
    }
    return r.ok;
}

int zakljucajSto(const QSqlDatabase& db, int sto)
{
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT Racun FROM sto WHERE Sro=:S FOR UPDATE"),
                               {{QStringLiteral("S"), sto}});
    return q.next() ? q.value(0).toInt() : -1;
}

QMap<int, int> zakljucajStolove(const QSqlDatabase& db, QList<int> stolovi)
{
    std::sort(stolovi.begin(), stolovi.end());
    stolovi.erase(std::unique(stolovi.begin(), stolovi.end()), stolovi.end());
    QMap<int, int> racuni;
    for (int sto : stolovi) {
        const int racun = zakljucajSto(db, sto);
        if (racun >= 0)
            racuni.insert(sto, racun);
    }
    return racuni;
}

QString imeZauzeca(const QString& broj)
{
    // The bill's number before the database's name: a long name is cut, never the number.
    return QStringLiteral("LEFT(CONCAT('quelmari-racun:', %1, ':', DATABASE()), 64)").arg(broj);
}

// Whether another session holds the claim, as a column of a locking read
// of the bill's header (alias `z`).
static QString tudjeZauzece(const QString& z)
{
    return QStringLiteral("COALESCE(IS_USED_LOCK(%1) <> CONNECTION_ID(), 0)").arg(imeZauzeca(z + QStringLiteral(".BrojDokumenta")));
}

// Another till's receipt of the bill has left and its settlement is not
// ended: a lock conflict, like a wait for its rows; the action's next run
// waits for the claim to be let go.
[[noreturn]] static void zauzeto(int broj)
{
    Baza::cekajTudjuBravu(imeZauzeca(QString::number(broj)));
    throw BazaGreska(PORUKA_ZAUZET.arg(broj), 1205);
}

void Zauzece::zauzmi(int racun)
{
    if (m_racun == racun)
        return;
    pusti();
    const QString ime = imeZauzeca(QStringLiteral(":B"));
    const QVariantMap b{{QStringLiteral("B"), racun}};
    // The guard read the claim free (or this session's) under the bill's
    // row lock, which every other claim is taken under: never waits.
    if (Baza::vrednost(m_db, QStringLiteral("SELECT IF(IS_USED_LOCK(%1) <=> CONNECTION_ID(), 1, GET_LOCK(%1, 0))")
                                 .arg(ime), b).toInt() != 1)
        zauzeto(racun);
    m_racun = racun;
    Baza::izvrsi(m_db, QStringLiteral("SET SESSION wait_timeout = %1").arg(tisina));
}

void Zauzece::pusti()
{
    if (m_racun == 0)
        return;
    const int racun = m_racun;
    m_racun = 0;
    // A lost session has let it go with it; a new one holds nothing.
    if (!m_db.isOpen())
        return;
    try {
        Baza::izvrsi(m_db, QStringLiteral("SET @qm_zauzece = RELEASE_LOCK(%1), SESSION wait_timeout = @@GLOBAL.wait_timeout")
                               .arg(imeZauzeca(QStringLiteral(":B"))),
                     {{QStringLiteral("B"), racun}});
    } catch (const BazaGreska& e) {
        // A session that is gone has let it go with it.
        qWarning("Quelmari: zauzeće računa %d: %s", racun, qPrintable(e.poruka()));
    }
}

// One header row of the bill into its summary: the first row gives the
// table and the opener; any paid or cancelled row makes the bill paid.
static void uzmiRed(Zaglavlje& z, const QVariant& naplaceno, const QVariant& sto, const QVariant& izdao,
                    const QVariant& storno)
{
    ++z.redova;
    if (!z.postoji) {
        z.postoji = true;
        z.sto = sto.toInt();
        z.racunIzdao = izdao.toInt();
    }
    if (naplaceno.toInt() != 0 || storno.toInt() != 0)
        z.naplacen = true;
}

Zaglavlje zakljucajRacun(const QSqlDatabase& db, int broj)
{
    Zaglavlje z;
    z.broj = broj;
    if (broj <= 0)
        return z;
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral(
        "SELECT z.Naplaceno, z.STO, z.RacunIzdao, z.Storno, %1 FROM zaduzenje z FORCE INDEX (ix_zaduzenje_broj)"
        " WHERE z.BrojDokumenta=:B ORDER BY z.RBR FOR UPDATE").arg(tudjeZauzece(QStringLiteral("z"))),
        {{QStringLiteral("B"), broj}});
    while (q.next()) {
        if (q.value(4).toInt() != 0)
            zauzeto(broj);
        uzmiRed(z, q.value(0), q.value(1), q.value(2), q.value(3));
    }
    if (z.postoji)
        z.izdao = Baza::vrednost(db, QStringLiteral("SELECT COALESCE(konobar, '') FROM konobar WHERE rbr=:K"),
                                 {{QStringLiteral("K"), z.racunIzdao}}).toString();
    return z;
}

StoIRacun zakljucajStoIRacun(const QSqlDatabase& db, int sto, const QStringList& kolone, const QString& spoj,
                             QVariantMap p)
{
    // The derived row keeps the added columns when the table is missing.
    // The outer joins lock `sto` first, then the header rows; scalar
    // subqueries and derived tables read without locks.  The bill's rows are
    // read by their key whatever the house (the table's row by its unique
    // key already): on a new site with few bills the server would sooner
    // read `zaduzenje` whole, locking (and waiting for) the rows of every
    // other till's bill on the way.
    QString sql = QStringLiteral(
        "SELECT s.Racun, z.RBR, z.Naplaceno, z.STO, z.RacunIzdao, z.Storno,"
        " (SELECT COALESCE(konobar, '') FROM konobar WHERE rbr = z.RacunIzdao), ")
        + tudjeZauzece(QStringLiteral("z"));
    for (const QString& k : kolone)
        sql += QStringLiteral(", ") + k;
    sql += QStringLiteral(
        " FROM (SELECT 1 AS jedan) j LEFT JOIN sto s ON s.Sro = :GSTO"
        " LEFT JOIN zaduzenje z FORCE INDEX (ix_zaduzenje_broj) ON s.Racun > 0 AND z.BrojDokumenta = s.Racun ");
    sql += spoj;
    sql += QStringLiteral(" ORDER BY z.RBR FOR UPDATE");
    p.insert(QStringLiteral("GSTO"), sto);
    QSqlQuery q = Baza::izvrsi(db, sql, p);
    StoIRacun r;
    bool prvi = true;
    while (q.next()) {
        if (prvi) {
            prvi = false;
            r.racun = q.value(0).isNull() ? -1 : q.value(0).toInt();
            r.zaglavlje.broj = std::max(r.racun, 0);
            for (int i = 0; i < kolone.size(); ++i)
                r.dodatno.append(q.value(8 + i));
        }
        if (q.value(1).isNull())
            continue;
        if (q.value(7).toInt() != 0)
            zauzeto(q.value(0).toInt());
        if (!r.zaglavlje.postoji)
            r.zaglavlje.izdao = q.value(6).toString();
        uzmiRed(r.zaglavlje, q.value(2), q.value(3), q.value(4), q.value(5));
    }
    return r;
}

QMap<int, Zaglavlje> zakljucajRacune(const QSqlDatabase& db, QList<int> brojevi)
{
    std::sort(brojevi.begin(), brojevi.end());
    QMap<int, Zaglavlje> zaglavlja;
    for (int broj : brojevi)
        if (broj > 0 && !zaglavlja.contains(broj))
            zaglavlja.insert(broj, zakljucajRacun(db, broj));
    return zaglavlja;
}

Zaglavlje proveriOtvoren(const QSqlDatabase& db, int sto, int racun)
{
    return proveriOtvoren(db, sto, racun, std::nullopt, {});
}

Zaglavlje proveriOtvoren(const QSqlDatabase& db, int sto, int racun, std::optional<int> generacija,
                         const QString& porukaGeneracije)
{
    if (racun <= 0)
        throw Baza::Odbijanje{PORUKA_PROMENJEN, {}};
    const StoIRacun sr = generacija
        ? zakljucajStoIRacun(db, sto, {NaplataDnevnik::KOLONA_GENERACIJE})
        : zakljucajStoIRacun(db, sto);
    if (generacija && *generacija != sr.dodatno.value(0).toInt())
        throw Baza::Odbijanje{porukaGeneracije, {}};
    const Zaglavlje& z = sr.zaglavlje;
    if (sr.racun != racun || !z.otvorenNa(sto))
        throw Baza::Odbijanje{PORUKA_PROMENJEN, {}};
    return z;
}

void proveriKonobara(const Zaglavlje& z, int konobar, const QString& istiKonobar, const QString& drugiRed)
{
    if (istiKonobar.startsWith(QLatin1Char('0')))
        return;
    if (!istiKonobar.startsWith(QLatin1Char('1')))
        throw Baza::Odbijanje{};
    if (z.racunIzdao != konobar)
        throw Baza::Odbijanje{QStringLiteral("Sto je zaduzio ") + z.izdao + QStringLiteral("\r\n") + drugiRed, {}};
}

void ocekuj(const QSqlQuery& q, int najmanje)
{
    if (Baza::promenjeno(q) < najmanje)
        throw Baza::Odbijanje{PORUKA_PROMENJEN, {}};
}

QString izrazStanja(const QString& broj)
{
    // Every column of zaduzenjestavke, each quoted (NULL apart from '').
    static const QString KOLONE = [] {
        QStringList k;
        for (const char* c : {"RBR", "BrojDokumenta", "SifraRobe", "Opis", "Kolicina", "Cena", "ImeRobe", "Tarifa",
                              "PDV", "Popust", "StaraCena", "Sank", "Naplaceno", "KONOBAR", "STO", "SOBA",
                              "KORISNIK", "RacunPrebacio", "Tura", "StampaoUKUPNO", "UNETO", "Prilog", "Obrisano",
                              "Cekanje", "Podeli", "Gost", "magacin"})
            k << QStringLiteral("QUOTE(qm_st.%1)").arg(QLatin1String(c));
        return k.join(QStringLiteral(", "));
    }();
    return QStringLiteral("(SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(CRC32(CONCAT_WS('|', %1))), 0))"
                          " FROM zaduzenjestavke qm_st WHERE qm_st.BrojDokumenta = %2)").arg(KOLONE, broj);
}

int zakljucajStavke(const QSqlDatabase& db, int racun)
{
    const QVariantMap b{{QStringLiteral("B"), racun}};
    QSqlQuery q = Baza::izvrsi(db, QStringLiteral("SELECT RBR FROM zaduzenjestavke WHERE BrojDokumenta = :B"), b);
    QStringList rbr;
    while (q.next())
        rbr << QString::number(q.value(0).toInt());
    if (rbr.isEmpty())
        return 0;
    return Baza::vrednost(db, QStringLiteral(
        "SELECT COALESCE(SUM(Naplaceno = 0), 0) FROM zaduzenjestavke FORCE INDEX (PRIMARY)"
        " WHERE RBR IN (%1) AND BrojDokumenta = :B FOR UPDATE").arg(rbr.join(u',')), b).toInt();
}

int brojStavki(const QSqlDatabase& db, int racun)
{
    return Baza::vrednost(db, QStringLiteral("SELECT COUNT(*) FROM zaduzenjestavke WHERE BrojDokumenta=:B"),
                          {{QStringLiteral("B"), racun}}).toInt();
}

bool zatvoriPrazan(const QSqlDatabase& db, int sto, int racun)
{
    if (brojStavki(db, racun) > 0)
        return false;
    ocekuj(Baza::izvrsi(db, QStringLiteral("UPDATE sto SET Racun=0 WHERE Sro=:S AND Racun=:B"),
                        {{QStringLiteral("S"), sto}, {QStringLiteral("B"), racun}}));
    ocekuj(Baza::izvrsi(db, QStringLiteral("DELETE FROM zaduzenje WHERE BrojDokumenta=:B AND Naplaceno=0"),
                        {{QStringLiteral("B"), racun}}));
    return true;
}

} // namespace OtvoreniRacun
