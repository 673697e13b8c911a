#pragma once
// The table map: what each table shows (free or occupied, the waiter who
// opened its bill, today's reservation, the delivery driver), the table
// look shared by every till, the placement of the tiles, and the painted
// tiles themselves.
//
// Tiles stand for tables by their number: tile `S`n shows the `sto` row
// whose `Sro` is n, whatever order the rows come back in.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QWidget>
#include <QLabel>
#include <optional>

#include "kod/posao/raspored/izgled_stolova_posao.h"
#include "kod/posao/sala/otvoreni_sto.h"
#include "platforma/boje.h"

class IniFajl;

namespace Mapa {

inline constexpr int BROJ_STOLOVA = 200;

// One table as the last recolouring read it.
struct StanjeStola {
    int sro = 0;
    int racun = 0;           // sto.Racun: the open bill, 0 when free
    int prikazi = 0;         // lobby (0 none, 1..10, 100 arrangement only)
    int izdao = 0;           // zaduzenje.RacunIzdao of the open bill
    QString konobar;         // that waiter's name (empty without a staff row)
    QString rezervacija;     // name on the table's reservation of the day, empty when none
    QString vozac;           // driver of the open bill, empty when none
    bool zauzet() const { return racun != 0; }
};

// Every table 1..200 with its bill, opener, reservation of `datum` and
// driver, in one read.  Rows outside 1..200 have no tile and are left out.
// Ordered by table number.  With `generacija`, the documents' generation
// read in the same statement (left as it is when there is no table).
// Throws BazaGreska.
QVector<StanjeStola> ucitaj(const QSqlDatabase& db, const QDate& datum, qint64* generacija = nullptr);
// The same from a tap's read of every table.
QVector<StanjeStola> stanja(const QVector<OtvoreniSto::StoNaTapu>& stolovi);

// The table look (the single `demo` row) and the program's copies of it
// live with the work (kod/posao/raspored/izgled_stolova_posao.h).
using Izgled = IzgledStolova::Izgled;
using IzgledStolova::IZGLED;
using IzgledStolova::boja;
inline Izgled ucitajIzgled(const QSqlDatabase& db) { return IzgledStolova::ucitaj(db); }
// The colour of a value written in blue-green-red byte order (0xBBGGRR).
using Boje::izBgr;

// What a recolouring gives one tile.  A part that is none stays as it was.
struct PrikazStola {
    QColor boja;
    std::optional<QString> natpis;   // the caption: number when free, waiter when occupied
    std::optional<QString> donji;    // `I`n: empty when free, the number when occupied
    QString gornji;                  // `R`n: the reservation's name
    QString vozac;                   // `V`n: the driver (no marker when empty)
    QColor vozacTekst;               // the marker's text colour
};
// Free: the free colour (silver when its text is empty -- then the captions
// stay as they were); occupied: the occupied colour (red when empty, the
// captions again untouched).  A colour text that is not a number counts as
// empty.  The driver "Dostava" shows as a plain green strip.
PrikazStola prikaz(const StanjeStola& s, const Izgled& izgled);

inline const QColor BOJA_DOSTAVE = izBgr(0x63873F);

// Placement of a component from its section of the settings file (keys
// Top, Left, Width, Height); a missing key keeps the value of `sada`.
QRect polozaj(const IniFajl& ini, const QString& ime, const QRect& sada);
// Where tile n stands until the settings file places it: 70 × 70 tiles in
// rows of twenty.
QRect pocetniPolozaj(int sro);

} // namespace Mapa

// One table tile, painted: the caption in the middle, the reservation along
// the top, the table number along the bottom while the table is occupied,
// and the delivery marker under the top edge.  A tap on the reservation
// strip is the reservation's tap; anywhere else, the table's.
class QPainter;

class PlocaStola : public QWidget {
    Q_OBJECT
public:
    PlocaStola(int sro, QWidget* roditelj);

    int sro() const { return m_sro; }
    QColor boja() const { return m_boja; }
    QString natpis() const { return m_natpis; }   // caption
    QString donji() const { return m_donji; }     // `I`n
    QString gornji() const { return m_gornji; }   // `R`n
    QString vozac() const { return m_vozac; }     // `V`n, empty: no marker
    bool imaVozaca() const { return !m_vozac.isEmpty(); }

    void primeni(const Mapa::PrikazStola& p);
    // Shape 1 square with a raised edge, 2 round; other values keep the design.
    void postaviIzgled(int oblik, const QFont& font, const QColor& boja);

    static constexpr int VISINA_TRAKE = 16;

signals:
    void tapnut(int sro);
    void rezervacijaTapnuta(int sro);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void nacrtaj(QPainter& p);

    int m_sro;
    QPixmap m_slika;   // the tile as drawn last, null: to be drawn again
    QColor m_boja = Qt::white;
    QString m_natpis, m_donji, m_gornji, m_vozac;
    QColor m_vozacTekst = Qt::white;
    int m_oblik = 1;
    QColor m_fontBoja = Qt::black;
};

// The lobby area `Lounge1`: the background picture `Image1` and the 200
// tiles.  A tap on the background (not on a tile) is the background's tap.
class TablaStolova : public QWidget {
    Q_OBJECT
public:
    explicit TablaStolova(QWidget* roditelj = nullptr);

    PlocaStola* ploca(int sro) const;

    // Recolouring: every tile of a table in `stanja` takes its state.
    void primeni(const QVector<Mapa::StanjeStola>& stanja, const Mapa::Izgled& izgled);
    // The look's shape and font on every tile.
    void primeniIzgled(const Mapa::Izgled& izgled);
    // Positions and sizes from the placement sections S1..S200 of `ini`.
    void postaviPolozaje(const IniFajl& ini);
    // Tiles shown: with a lobby, the tables of that lobby; without, every
    // table.  A tile without a table row is never shown.
    void prikaziLobi(const QVector<Mapa::StanjeStola>& stanja, std::optional<int> lobi);

    // The background picture: natural size, or stretched keeping proportions.
    void postaviPozadinu(const QPixmap& slika);
    void postaviPrirodnuVelicinu(bool da) { m_prirodna = da; update(); }

    // "Uputstvo": while no tile is shown, a short text on the map says how
    // tables are placed.  Taps go through it to the map.
    QLabel* uputstvo() const { return m_uputstvo; }
    static const QString UPUTSTVO;

signals:
    void stoTapnut(int sro);
    void rezervacijaTapnuta(int sro);
    void pozadinaTapnuta();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void osveziUputstvo();

    QVector<PlocaStola*> m_ploce;   // index sro - 1
    QLabel* m_uputstvo = nullptr;
    QPixmap m_pozadina;
    bool m_prirodna = false;
};
