#pragma once
#include <QFont>
// The 1,680 article buttons of the sales screen: a drinks card and a food
// menu of 24 groups each, every group a page of 35 buttons (table `dugme`,
// group captions from `pice` and `hrana`, a picture per button in the
// pictures folder), and the definition modes in which a manager assigns
// articles and pictures to buttons and names the groups.
//
// Captions are read once (one query, ordered by `rbr`); a group page and its
// pictures are built when the page is first shown.

#include "kod/posao/sala/dugmad_posao.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QFrame;

// Where the buttons stand on the screen.
namespace DugmadMapa {

constexpr int KOLONA = 7, REDOVA = 5;   // of a group page
static_assert(KOLONA * REDOVA == PO_GRUPI);

// Geometry of place `slot` on a group page in design pixels (100 × 55,
// numbered down each column first).  Empty rect for a slot out of range.
QRect geometrija(int slot);
// Size of a group page in design pixels (the buttons with their margins).
QSize velicinaStrane();
// Position of the group-name panel for group 1..24.
QPoint mestoPanelaGrupe(int grupa);
// "SpeedButton" + number: the button's name and its picture file's base name.
QString imeDugmeta(int dugme);
// The picture file of a button: "C:\Quelmari\IMAGES\SpeedButton<n>.png"
// mapped to this machine.
QString slikaDugmeta(int dugme);

// A caption as a button shows it: the whole text in `sirina` pixels, on one
// line or, with `dvaReda`, broken at a blank into two; the font shrinks (not
// below 9 pixels) until it fits, and only then is the text cut at its end.
struct Natpis {
    QFont font;
    QString tekst;
};
Natpis uklopi(const QString& tekst, QFont font, int sirina, bool dvaReda);

} // namespace DugmadMapa

// Modes of the buttons (`DUGMEUNOS`, `SLIKAUBACI`) and what the definition
// page shows for them (`Label13`, `Label91`).
struct RezimDugmadi {
    int dugmeUnos = 0;     // 0 sale, 1 definition, 2 clearing
    int slikaUbaci = 0;    // 0 none, 1 insert a picture, 2 remove a picture
    QString naziv;         // Label13 text
    QColor boja;           // Label13 colour (invalid: none)
    QString uputstvo;      // Label91 text

    static const QString STALNO_UPUTSTVO;
    // "Poništi dug.", "Ubaci sliku", "Skloni sliku" on the definition page.
    void ponistiDugme();
    void ubaciSliku();
    void skloniSliku();
    // The definition page opens: definition mode with the standing text.
    void definisanje();
    // Back to sale ("Vrati na stolove", "Šank", start-up).
    void prodaja();
};

class DugmadArtikala : public QWidget {
    Q_OBJECT
public:
    explicit DugmadArtikala(QWidget* parent = nullptr);

    // The on-screen keyboard's code of the group-name field "Ime grupe".
    static constexpr int KOD_IME_GRUPE = 43308;

    // Reads captions and group names (`DUGME`); pages already built are
    // refreshed, their pictures read again.
    void ucitaj(const QSqlDatabase& db);

    RezimDugmadi& rezim() { return m_rezim; }
    const RezimDugmadi& rezim() const { return m_rezim; }

    DugmadMapa::Karta karta() const { return m_karta; }
    int grupa(DugmadMapa::Karta karta) const;           // group shown on the card (1..24)
    QString naslov(DugmadMapa::Karta karta) const;      // "Karta pica - ..." / "Jelovnik - ..."

    // State of one button as loaded.
    QString natpisDugmeta(int dugme) const;
    int artikalDugmeta(int dugme) const;
    bool imaSliku(int dugme) const;      // its page is built and shows a picture
    // Whether the page of the group is built (its widgets and pictures read).
    bool stranaIzgradjena(DugmadMapa::Karta karta, int grupa) const;
    // The button widget (objectName "SpeedButton<n>"), built on demand.
    QToolButton* dugmeWidget(int dugme);
    QPushButton* grupaWidget(DugmadMapa::Karta karta, int grupa);   // PICE<g> / HRANA<g>

    // The group-name panel (`Panel55`) and its field (`Edit15`).
    QFrame* panelGrupe() const { return m_panel55; }
    QLineEdit* imeGrupe() const { return m_edit15; }
    // Back to sale mode: the definition modes off and the group-name panel
    // closed.
    void prodaja();

    // Picture choice for "Ubaci sliku": returns the chosen file or an empty
    // text when cancelled.  A file dialog unless replaced (tests).
    std::function<QString(QWidget*)> izaberiSliku;

public slots:
    void prikaziKartu(DugmadMapa::Karta karta);          // "Karta pića" / "Jelovnik"
    void prikaziGrupu(DugmadMapa::Karta karta, int grupa);   // PICE<g> / HRANA<g>
    // Sale-mode tap, definition-mode single and double tap, by button number.
    void dodir(int dugme);
    void dvostrukiDodir(int dugme);
    // Assigns the article to the button (definition mode double tap, the
    // article chosen on the definition page).  Shows the refusal message.
    bool dodeliArtikal(int dugme, int sifraArtikla);
    // Saves the name typed in the group-name field for the group shown.
    void sacuvajImeGrupe(const QString& naziv);
    // The group-name field's text from outside (`Edit7`'s mirror).
    void postaviImeGrupe(const QString& naziv);
    // Reloads the food group captions (double tap on HRANA1).
    void ucitajGrupeHrane();

signals:
    // Sale mode: the waiter tapped a button (sifraArtikla 0 when none).
    void artikalIzabran(int dugme, int sifraArtikla);
    // Definition mode, double tap: the form assigns its current article
    // through dodeliArtikal().
    void dodelaZatrazena(int dugme);
    void dugmeDodeljeno(int dugme, int sifraArtikla);
    void dugmeOcisceno(int dugme);
    // Page or group switched (the floor panels close).
    void stranaPromenjena(DugmadMapa::Karta karta, int grupa);
    void imeGrupePromenjeno(const QString& naziv);
    void grupaPreimenovana(DugmadMapa::Karta karta, int grupa, const QString& naziv);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Stanje {
        QString natpis;
        int artikal = 0;
    };
    void izgradiStranu(DugmadMapa::Karta karta, int grupa);
    void osveziDugme(int dugme);
    void postaviSliku(int dugme);

    QSqlDatabase m_db;
    RezimDugmadi m_rezim;
    DugmadMapa::Karta m_karta = DugmadMapa::Karta::Pice;
    int m_grupa[2] = {1, 1};
    QVector<Stanje> m_stanje;                      // index = button number
    QVector<QToolButton*> m_dugmad;                // index = button number, null until built
    QStringList m_grupe[2];
    QVector<QPushButton*> m_grupeDugmad[2];
    QStackedWidget* m_karte = nullptr;             // Notebook2
    QStackedWidget* m_grupeStrane[2] = {nullptr, nullptr};   // Notebook3, Notebook5
    QLabel* m_naslov[2] = {nullptr, nullptr};      // Label27, Label29
    QFrame* m_panel55 = nullptr;
    QLineEdit* m_edit15 = nullptr;
};
