#pragma once
// The on-screen keyboard.  A field declares itself the keyboard's target by
// storing its code in TASTATURA when it is clicked or entered; each key then
// acts on the field that code names, and "Enter" walks along a chain of
// fields of one screen or closes the keyboard.
//
// The code table below says which screen's field each code names.  Screens
// fill the registry when they are built (Tastatura::prijaviEkran): from then
// on their fields set their codes themselves and the keys reach them.  A
// code whose screen is not registered (or is gone) makes every key do
// nothing.

#include "kod/ekrani/zajednicko/dodir.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// Current target code; 0 = none.
extern int TASTATURA;

namespace Tastatura {

// How a field sets its code.
enum Postavlja {
    Dugme = 0,      // by a button of its screen, not by the field
    Klik = 1,       // a click in the field
    Ulaz = 2,       // entering the field (focus)
    KlikIUlaz = 3
};

struct Kod {
    int kod = 0;
    QString ekran;          // objectName of the screen
    QString polje;          // objectName of the field
    Postavlja postavlja = Klik;
    int sledeci = 0;        // next code of the "Enter" chain; 0 = "Enter" closes
    bool razmak = true;     // whether the space key types a blank
};

// The code table of every screen.
const QList<Kod>& tabela();
const Kod* nadji(int kod);

// Registers every field of the table that `ekran` (by its objectName)
// holds: the field becomes the target of its code and sets the code as the
// table says.  Returns how many fields were registered.
int prijaviEkran(QWidget* ekran);

// Registers one field under `kod` (fields outside the table, tests).
void registruj(int kod, QLineEdit* polje, int sledeci = 0, Postavlja postavlja = Klik, bool razmak = true);

// A field of `kod` whose "Enter" goes on to a field made only then (a grid's
// next cell): `dalje` takes what was typed and gives that field, which the
// keys then type into under the same code, the keyboard staying open; a
// nullptr from it ends the chain as a single field's "Enter" does.  Kept
// until the code is registered again without it.
void registrujDalje(int kod, QLineEdit* polje, std::function<QLineEdit*()> dalje);

// A price or quantity field: tapped or entered, its whole text is selected,
// and what the keys (on-screen or real) type then replaces it.
void ceoTekst(QLineEdit* polje);

// The field `kod` names now; nullptr when none.
QLineEdit* polje(int kod);

// The side dish (code 12): what the sales screen tells the keyboard.
struct Stavka {
    int rbr = 0;          // zaduzenjestavke.RBR of the current bill item
    int sifraRobe = 0;    // its article
};
// `tekuca`: the current item of the bill view, none when the bill is empty.
// `osvezi`: reloads the side-dish list, the bill view (back on item `rbr`)
// and its total.  Forgotten when `vlasnik` is destroyed.
void prijaviPrilog(QObject* vlasnik, std::function<std::optional<Stavka>()> tekuca,
                   std::function<void(int rbr)> osvezi);

} // namespace Tastatura

class TFTastatura : public ZaobljeniDijalog {
    Q_OBJECT
public:
    explicit TFTastatura(QWidget* parent = nullptr);

    // The keyboard, created on first use and kept; closing only hides it.
    static TFTastatura* instanca();
    // Shows the keyboard modally (the screens' "T" buttons), clear of the
    // field it types into and of the confirm button beside it.  When its
    // "Enter" ends a chain (or a single field), the field then gets Enter
    // as from a keyboard: the screen confirms as it does on Enter there.
    static void otvori();

    // The key with this caption (character keys, " " for the space key).
    QPushButton* taster(const QString& natpis) const;

public slots:
    // Character keys: the key's caption replaces the field's selected text,
    // or is appended.
    void Taster1Click(const QString& znak);
    void Taster34Click();   // space
    void Taster50Click();   // back space
    void Taster45Click();   // "Ocisti"
    void Taster46Click();   // "Enter"
    void Taster47Click();   // "Zavrsi"

private:
    bool sacuvajPrilog();
    void zatvori();
    // Moves the keyboard to the screen's width centre, below the field and
    // its confirm button or, without room there, above them.
    void postavi(QWidget* polje);
    bool m_potvrdi = false;   // the last "Enter" ended the chain
};

extern TFTastatura* FTastatura;
