#pragma once
// The discount dialog: the discount in percent of the next article entered,
// a discount on every open item of the bill, or the cancelling of the
// bill's discounts.  Created on first use and kept; the typed text stays
// between uses.

#include "kod/ekrani/zajednicko/dodir.h"
#include "kod/posao/sala/popust_posao.h"

#include <optional>

class TFPopust : public DijalogBroja {
    Q_OBJECT
public:
    explicit TFPopust(QWidget* parent = nullptr);

    static TFPopust* instanca();

    // The table, its open bill and the waiter's limit, set before each
    // showing.
    void pripremi(int sto, int racun, const std::optional<OgranicenjePopusta>& ogranicenje);

    // The discount set by the last "Potvrdi" ("0" before any).
    QString POPUST() const { return m_popust; }

    QPushButton* GradBtn12 = nullptr;   // "Popust na ceo racun"
    QPushButton* GradBtn13 = nullptr;   // "Ponisti popust"

public slots:
    void GradBtn9Click();    // "Potvrdi": the discount of the next item
    void GradBtn12Click();   // "Popust na ceo racun"
    void GradBtn13Click();   // "Ponisti popust"

signals:
    void popustPostavljen(const QString& popust);
    // The bill's items changed (or may have): the bill view and its total
    // are to be read again.
    void racunPromenjen();

private:
    bool dozvoljeno();
    void promenaRacuna(const Baza::Ishod& ishod);

    QString m_popust = QStringLiteral("0");
    int m_sto = 0;
    int m_racun = 0;
    std::optional<OgranicenjePopusta> m_ogranicenje;
};

extern TFPopust* FPopust;
