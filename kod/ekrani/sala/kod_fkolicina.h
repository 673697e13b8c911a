#pragma once
// The quantity dialog: the quantity of the next article entered on the
// sales screen.  Created on first use and kept; the typed text stays
// between uses.

#include "kod/ekrani/zajednicko/dodir.h"

class TFKolicina : public DijalogBroja {
    Q_OBJECT
public:
    explicit TFKolicina(QWidget* parent = nullptr);

    static TFKolicina* instanca();

    // The quantity text a typed text gives: "1" for an empty text and for
    // every spelling of zero ("0", ".", "00", "0.00", ...), otherwise the
    // text as typed (the bounds check refuses a malformed one such as "..").
    static QString kolicina(const QString& uneto);

    // The quantity set by the last "Potvrdi" ("1" before any).  A quantity
    // out of Granice::kolicina is refused with its text and sets nothing.
    QString KOLICINA() const { return m_kolicina; }

public slots:
    void GradBtn9Click();   // "Potvrdi"

signals:
    void kolicinaPostavljena(const QString& kolicina);

private:
    QString m_kolicina = QStringLiteral("1");
};

extern TFKolicina* FKolicina;
