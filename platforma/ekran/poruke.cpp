#include "platforma/ekran/poruke.h"

#include <QApplication>
#include <QMessageBox>

namespace Poruke {

namespace {
Odgovarac* g_odgovarac = nullptr;

void prikazi(Vrsta v, const QString& tekst, QWidget* roditelj)
{
    if (g_odgovarac) {
        g_odgovarac->poruka(v, tekst);
        return;
    }
    QMessageBox::Icon ikona = QMessageBox::Information;
    if (v == Vrsta::Upozorenje)
        ikona = QMessageBox::Warning;
    else if (v == Vrsta::Greska)
        ikona = QMessageBox::Critical;
    QMessageBox box(ikona, QStringLiteral("Quelmari"), tekst, QMessageBox::Ok, roditelj);
    box.exec();
}
} // namespace

void obavesti(const QString& tekst, QWidget* roditelj) { prikazi(Vrsta::Obavestenje, tekst, roditelj); }
void upozori(const QString& tekst, QWidget* roditelj) { prikazi(Vrsta::Upozorenje, tekst, roditelj); }
void greska(const QString& tekst, QWidget* roditelj) { prikazi(Vrsta::Greska, tekst, roditelj); }

bool pitaj(const QString& tekst, QWidget* roditelj)
{
    if (g_odgovarac)
        return g_odgovarac->pitanje(tekst);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quelmari"), tekst,
                    QMessageBox::Yes | QMessageBox::No, roditelj);
    box.setDefaultButton(QMessageBox::No);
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
    Odgovarac* prethodni = g_odgovarac;
    g_odgovarac = o;
    return prethodni;
}

Snimac::Snimac() { m_prethodni = postaviOdgovarac(this); }
Snimac::~Snimac()
{
    if (g_odgovarac == this)
        postaviOdgovarac(m_prethodni);
}

void Snimac::poruka(Vrsta vrsta, const QString& tekst)
{
    tekstovi.append(tekst);
    vrste.append(vrsta);
}

bool Snimac::pitanje(const QString& tekst)
{
    tekstovi.append(tekst);
    vrste.append(Vrsta::Pitanje);
    return odgovori.isEmpty() ? podrazumevano : odgovori.takeFirst();
}

} // namespace Poruke
