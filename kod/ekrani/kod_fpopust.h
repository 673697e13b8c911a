#pragma once
// The discount dialog: the discount in percent of the next article entered,
// a discount on every open item of the bill, or the cancelling of the
// bill's discounts.  Created on first use and kept; the typed text stays
// between uses.

#include "kod/ekrani/dodir.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The daily discount limit of a waiter (none for the administrator or when
// the limit is off).
struct OgranicenjePopusta {
    double iznos = 0;   // dinars of discount a waiter may give in a day
    int konobar = 0;    // konobar.rbr of the waiter
};

namespace PopustPosao {

inline const QString PORUKA_OGRANICEN = QStringLiteral("Popust je ogranicen u toku jednog dana po konobaru.");
inline const QString PORUKA_OPSEG = QStringLiteral("Popust mora biti od 0 do 100 %.");

// A typed discount: a number from 0 to 100; none otherwise.
std::optional<double> procenat(const QString& tekst);

// Discounts the waiter gave on the day: over the paid items of bills of that
// day, not cancelled, that the waiter settled, the sum of quantity × price
// before discount less quantity × price (0 when there are none).
double dato(const QSqlDatabase& db, const QDate& dan, int konobar);

// Whether the waiter may still give a discount today.
bool dozvoljeno(const QSqlDatabase& db, const std::optional<OgranicenjePopusta>& o, const QDate& dan);

// The discount on every open item of the bill: `Popust` := procenat, and the
// price reduced by it from the current price, rounded to whole dinars by the
// server's ROUND.  Refuses (BazaGreska) a bill that is no longer open.  Runs
// inside the caller's transaction.
void naCeoRacun(const QSqlDatabase& db, int racun, double procenat);

// Cancels the discounts of the bill's open items: every price back to the
// price before any discount and `Popust` to 0.  Refuses (BazaGreska) a bill
// that is no longer open.  Runs inside the caller's transaction.
void ponisti(const QSqlDatabase& db, int racun);

} // namespace PopustPosao

class TFPopust : public DijalogBroja {
    Q_OBJECT
public:
    explicit TFPopust(QWidget* parent = nullptr);

    static TFPopust* instanca();

    // The open bill and the waiter's limit, set before each showing.
    void pripremi(int racun, const std::optional<OgranicenjePopusta>& ogranicenje);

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
    void promenaRacuna(const std::function<void(const QSqlDatabase&)>& posao);

    QString m_popust = QStringLiteral("0");
    int m_racun = 0;
    std::optional<OgranicenjePopusta> m_ogranicenje;
};

extern TFPopust* FPopust;
