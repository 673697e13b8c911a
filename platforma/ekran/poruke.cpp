/*
 * Routes every message box and yes/no question. When an answerer is installed through
 * postaviOdgovarac, the text goes to it; otherwise a modal QMessageBox styled for touch is shown.
 * Snimac installs itself when constructed and puts the previous answerer back when destroyed. It
 * records each text, kind and title and answers questions from its queue. javljanje wraps the free
 * functions as a Javljanje callable over one parent widget.
 */
#include "platforma/ekran/poruke.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Poruke {

namespace {
// A null pointer here means real dialogs are shown.
Odgovarac* g_odgovarac = nullptr;

// Touch tills: buttons a finger hits, text read at arm's length.
void zaDodir(QMessageBox& box)
{
    box.setStyleSheet(QStringLiteral("QLabel { font: 13pt 'Verdana'; }"
                                     "QPushButton { font: bold 13pt 'Verdana'; min-width: 130px; min-height: 56px; }"));
}

void prikazi(Vrsta v, const QString& tekst, QWidget* roditelj, const QString& naslov)
{
    if (g_odgovarac) {
        // The answerer always receives the title. Its default porukaSNaslovom drops the title and
        // forwards to poruka.
        g_odgovarac->porukaSNaslovom(v, tekst, naslov);
        return;
    }
    QMessageBox::Icon ikona = QMessageBox::Information;
    if (v == Vrsta::Upozorenje)
        ikona = QMessageBox::Warning;
    else if (v == Vrsta::Greska)
        ikona = QMessageBox::Critical;
    QMessageBox box(ikona, naslov, tekst, QMessageBox::Ok, roditelj);
    zaDodir(box);
    box.exec();
}
} // namespace

void obavesti(const QString& tekst, QWidget* roditelj, const QString& naslov)
{
    prikazi(Vrsta::Obavestenje, tekst, roditelj, naslov);
}
void upozori(const QString& tekst, QWidget* roditelj, const QString& naslov)
{
    prikazi(Vrsta::Upozorenje, tekst, roditelj, naslov);
}
void greska(const QString& tekst, QWidget* roditelj, const QString& naslov)
{
    prikazi(Vrsta::Greska, tekst, roditelj, naslov);
}

bool pitaj(const QString& tekst, QWidget* roditelj, const QString& naslov)
{
    // The title is compared by value. A call with the default title, or with a text equal to it,
    // reaches pitanje; any other title goes to pitanjeSNaslovom.
    if (g_odgovarac)
        return naslov == NASLOV ? g_odgovarac->pitanje(tekst) : g_odgovarac->pitanjeSNaslovom(tekst, naslov);
    QMessageBox box(QMessageBox::Question, naslov, tekst, QMessageBox::Yes | QMessageBox::No, roditelj);
    // No is the default, so Enter pressed without looking does not confirm.
    box.setDefaultButton(QMessageBox::No);
    // The toolkit's own captions are English; the till speaks Serbian.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    zaDodir(box);
    // Any way of closing other than Yes, including Escape, counts as no.
    return box.exec() == QMessageBox::Yes;
}

Javljanje javljanje(QWidget* roditelj)
{
    return [roditelj](Vrsta vrsta, const QString& tekst) {
        switch (vrsta) {
        case Vrsta::Obavestenje: obavesti(tekst, roditelj); break;
        case Vrsta::Upozorenje: upozori(tekst, roditelj); break;
        default: greska(tekst, roditelj); break;
        }
    };
}

Odgovarac* postaviOdgovarac(Odgovarac* o)
{
    // Returning the previous answerer lets a caller install its own and restore the old one
    // afterwards.
    Odgovarac* prethodni = g_odgovarac;
    g_odgovarac = o;
    return prethodni;
}

Snimac::Snimac() { m_prethodni = postaviOdgovarac(this); }
Snimac::~Snimac()
{
    // The previous answerer is only restored while this one is still installed. Snimac objects
    // should therefore end in the reverse order of their creation: if A then B are made and A ends
    // first, B stays installed.
    if (g_odgovarac == this)
        postaviOdgovarac(m_prethodni);
}

void Snimac::poruka(Vrsta vrsta, const QString& tekst)
{
    porukaSNaslovom(vrsta, tekst, NASLOV);
}

void Snimac::porukaSNaslovom(Vrsta vrsta, const QString& tekst, const QString& naslov)
{
    tekstovi.append(tekst);
    vrste.append(vrsta);
    naslovi.append(naslov);
}

bool Snimac::pitanje(const QString& tekst)
{
    return pitanjeSNaslovom(tekst, NASLOV);
}

bool Snimac::pitanjeSNaslovom(const QString& tekst, const QString& naslov)
{
    tekstovi.append(tekst);
    vrste.append(Vrsta::Pitanje);
    naslovi.append(naslov);
    // With odgovori {false} and podrazumevano true, the first question gets false and every later
    // one gets true.
    return odgovori.isEmpty() ? podrazumevano : odgovori.takeFirst();
}

} // namespace Poruke
