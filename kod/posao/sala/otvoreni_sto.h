#pragma once
// The open table: the table row a tap finds, the bill grid with its rounds
// and total, the round and row taps that choose the bill scope, the row
// colours, and repeating an ordered item.
//
// A table stands for its bill by `sto.Racun` of the row whose `Sro` is the
// table's number; nothing here goes by the position of a row.

#include "kod/posao/zajednicko/otvoreni_racun.h"
#include "platforma/skup.h"
#include "kod/posao/sala/stanje_prodaje.h"

#include <QColor>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace OtvoreniSto {

inline const QString PORUKA_NEMA_PONAVLJANJA = QStringLiteral("Ne postoje podaci za ponavljanje.");
inline const QString PORUKA_RACUN_NIJE_NAPRAVLJEN = QStringLiteral("Račun nije napravljen. Pozovite tehničku podršku");
inline const QString PORUKA_LOUNGE = QStringLiteral(
    "Ne možete napraviti ili unositi artikle u račun.\r\nProbajte u drugom \"LOUNGE\"\r\nNaplatu, možete izvršiti.");
// "Imate dve cene za artikal : " + name + "\r\n" + "Na jednom racunu jedan
// artikal ne moze imati dve cene."
QString porukaDveCene(const QString& artikal);

// The table row, read now.
struct Sto {
    int sro = 0;
    int racun = 0;      // the open bill, 0 when free
    int prikazi = 0;    // lobby
};
// None when the table does not exist.  Throws BazaGreska.
std::optional<Sto> procitaj(const QSqlDatabase& db, int sro);

// A table as a tap finds it: the table row, the opener of its open bill
// (rbr and name), the driver, the name on the table's reservation of
// `datum` (as the map shows it) and whether any item of the bill is set
// aside for a split.
struct StoNaTapu {
    Sto sto;
    int izdao = 0;
    QString konobar;
    QString vozac;
    QString rezervacija;
    bool podeljen = false;
};
// What a tap on table `sro` needs, in one read: every table as it is now
// (the map is recoloured with what other tills did meanwhile), ordered by
// table number, the first row of a number repeated; only the tapped
// table's split mark is read (false on the others); with `generacija` the
// documents' generation (Baza::IZRAZ_GENERACIJE) of the same read.  Throws
// BazaGreska.
QVector<StoNaTapu> procitajNaTapu(const QSqlDatabase& db, int sro, const QDate& datum,
                                  qint64* generacija = nullptr);

// Opening a table with a bill clears every split mark of that bill, so a
// split left unfinished never survives a reopening.  One transaction: the
// table row is locked first, and only an open bill still standing on the
// table is touched.  Returns the table's bill as found under the lock
// (0 when it is free by now); none when the action failed (nothing
// changed), its message in `poruka`.
std::optional<int> ocistiPodelu(const QSqlDatabase& db, int sro, QString* poruka = nullptr);

// The bill grid (`QGrid`) and its total (`QGridUkupno`).
class PregledRacuna {
public:
    // The whole bill: every item not set aside for a split, by round and
    // entry.  Racun 0 shows no bill.
    void ucitaj(const QSqlDatabase& db, int racun);
    // A round button: the grid and the total of one round.
    void ucitajTuru(const QSqlDatabase& db, int tura);
    // A row tap: the total of one round; the grid stays whole.
    void ukupnoTure(const QSqlDatabase& db, int tura);
    // The total of the whole bill again (the grid is not read).
    void ukupnoCelog(const QSqlDatabase& db);
    void isprazni();

    int racun() const { return m_racun; }
    const Skup& stavke() const { return m_stavke; }
    bool prazan() const { return m_stavke.prazan(); }
    // Para.
    qint64 ukupno() const { return m_ukupno; }
    qint64 ukupnoStaro() const { return m_ukupnoStaro; }
    // The distinct rounds of the whole bill, ascending (`QGrid_T`), from the
    // last whole-bill read.
    const QVector<int>& ture() const { return m_ture; }
    // Round of the grid's last row (the highest, the grid being ordered by
    // round); 0 when the grid is empty.
    int poslednjaTura() const;
    // The round the grid or the total is limited to; none for the whole bill.
    std::optional<int> turaUkupno() const { return m_turaUkupno; }
    std::optional<int> turaGrida() const { return m_turaGrida; }
    // Whether the bill had items set aside for a split at the last
    // whole-bill read (counted in the same statement); none when that read
    // found no items of its own or there was none.
    std::optional<bool> podeljen() const { return m_podeljen; }
    // The state of the bill's items at the last whole-bill read
    // (OtvoreniRacun::izrazStanja); empty when that read found no items of
    // its own or there was none.
    const QString& stanje() const { return m_stanje; }

private:
    void citajUkupno(const QSqlDatabase& db, std::optional<int> tura);
    // The total of the rows just read (their window sums).
    void ukupnoIzGrida(std::optional<int> tura);

    int m_racun = 0;
    QString m_stanje;
    Skup m_stavke;
    qint64 m_ukupno = 0;
    qint64 m_ukupnoStaro = 0;
    QVector<int> m_ture;
    std::optional<int> m_turaUkupno;
    std::optional<int> m_turaGrida;
    std::optional<bool> m_podeljen;
};

// Rounds of the bill counted over all its items, split part included
// (`QGrid_Broji_Ture`).  Throws BazaGreska.
int brojTura(const QSqlDatabase& db, int racun);

// The name of an article that has two prices on the bill (`Q_DupleCene`);
// none when every article has one price.  Throws BazaGreska.
std::optional<QString> dveCene(const QSqlDatabase& db, int racun);

// Round colours, 0 to 17: the colour of the round panel `Panel13` and the
// row colour of the bill grids.  None for other rounds.
std::optional<QColor> bojaTure(int tura, bool panel);

// Background of a bill grid row (`DBGrid1`): not announced white,
// announced or pre-billed the round's colour, any other slip state light
// yellow when the price was changed.  Invalid: the grid's own colour.
QColor bojaReda(int sank, int tura, double cena, double staraCena);
// Whether a selected row of that slip state is drawn bold.
bool podebljan(int sank);

// What a round button or a row tap chooses: the bill scope, the round the
// next item goes to, and the colour of `Panel13` (none: leave it).
struct IzborTure {
    Opseg opseg = Opseg::CeoRacun;
    int tura = 0;
    std::optional<QColor> panel;
};
// `brojTura`: rounds of the bill (brojTura()); one round keeps the whole
// bill in scope.
IzborTure tapTure(int brojTura, int tura);
// The row's round is always the round the next item goes to: the scope the
// row chooses and the round of the item entered next never differ, and no
// round of a table opened earlier survives.
IzborTure tapReda(int brojTura, int turaReda, int sank);

// "Ponovi": one more item like item `rbr` of the bill -- article, quantity,
// price, name, tariff, VAT, discount, list price, table and round -- entered
// by `konobar`, not yet announced and not in the split part.  One
// transaction: the table row is locked, the bill must still be open on that
// table and the item must be one of its items; the same-waiter rule
// (`istiKonobar`, the setting's text) is applied to the bill's opener.
// With `proveraLagera` the copy passes the stock check of a tap on the
// article (Zaliha::proveri) under the same locks, and a shortage is refused
// with the tap's message.
// Never throws: r.ok, or what to tell the user in r.poruka.
OtvoreniRacun::Rezultat ponovi(const QSqlDatabase& db, int racun, int sro, int rbrStavke, int konobar,
                               const QString& istiKonobar, bool proveraLagera);

} // namespace OtvoreniSto
