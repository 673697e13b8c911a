#pragma once
// Every message box, question and chooser of the program goes through here,
// so tests can install an answerer that records the texts and answers.

#include "platforma/javljanje.h"

#include <QString>
#include <QStringList>
#include <QList>

class QWidget;

namespace Poruke {

// The kind of a message (Vrsta) is Poruka::Vrsta of platforma/javljanje.h,
// which the work uses too.

// Answers in place of the user.  Installed by tests.
class Odgovarac {
public:
    virtual ~Odgovarac() = default;
    virtual void poruka(Vrsta vrsta, const QString& tekst) = 0;
    // A box with a title of its own; by default as any other message.
    virtual void porukaSNaslovom(Vrsta vrsta, const QString& tekst, const QString& naslov)
    {
        Q_UNUSED(naslov);
        poruka(vrsta, tekst);
    }
    // true = Yes
    virtual bool pitanje(const QString& tekst) = 0;
    // A question with a title of its own; by default as any other question.
    virtual bool pitanjeSNaslovom(const QString& tekst, const QString& naslov)
    {
        Q_UNUSED(naslov);
        return pitanje(tekst);
    }
};

// The title of a box that names none.
inline const QString NASLOV = QStringLiteral("Quelmari");

// Modal message box (OK), titled `naslov`.  Its buttons are sized for a
// finger.
void obavesti(const QString& tekst, QWidget* roditelj = nullptr, const QString& naslov = NASLOV);
void upozori(const QString& tekst, QWidget* roditelj = nullptr, const QString& naslov = NASLOV);
void greska(const QString& tekst, QWidget* roditelj = nullptr, const QString& naslov = NASLOV);
// Yes/No question, titled `naslov`; the work goes on with Yes.
bool pitaj(const QString& tekst, QWidget* roditelj = nullptr, const QString& naslov = NASLOV);

// The work's messages as message boxes over `roditelj` (through the
// answerer, when one is installed).  A question kind shows as an error.
Javljanje javljanje(QWidget* roditelj = nullptr);

// Installs an answerer (nullptr: real dialogs again).  Returns the previous one.
Odgovarac* postaviOdgovarac(Odgovarac* o);

// An answerer that keeps every text and answers questions from a queue
// (Yes when the queue is empty, unless `podrazumevano` says otherwise).
class Snimac : public Odgovarac {
public:
    Snimac();
    ~Snimac() override;
    void poruka(Vrsta vrsta, const QString& tekst) override;
    void porukaSNaslovom(Vrsta vrsta, const QString& tekst, const QString& naslov) override;
    bool pitanje(const QString& tekst) override;
    bool pitanjeSNaslovom(const QString& tekst, const QString& naslov) override;

    QStringList tekstovi;          // every message and question, in order
    QStringList naslovi;           // the title of each message and question
    QList<Vrsta> vrste;
    QList<bool> odgovori;          // answers to give, consumed from the front
    bool podrazumevano = true;
    QString poslednji() const { return tekstovi.isEmpty() ? QString() : tekstovi.last(); }
    void obrisi() { tekstovi.clear(); vrste.clear(); naslovi.clear(); }
private:
    Odgovarac* m_prethodni = nullptr;
};

} // namespace Poruke
