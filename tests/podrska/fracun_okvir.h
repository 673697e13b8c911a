#pragma once
// The sales screen's tests' floor: the till's settings file and a database
// of waiters Marko (1111), Ana (2222), Pera (3333, Indikator 2) and a former
// one, tables 1-10 in "Sala" and 11-12 in "Terasa", five articles on the
// first five buttons; the screen itself, the staff-code pop-up driven
// from a timer, and what the tests read of the bill.  A test program
// derives from FRacunOkvir and calls pripremi() from its initTestCase,
// pocni() from its init and zavrsi() from its cleanup.

#include "kod/ekrani/ljudi/kod_fsifra.h"
#include "kod/ekrani/sala/kod_fracun.h"
#include "kod/posao/ljudi/sesija.h"
#include "platforma/ekran/poruke.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QTableView;
class TDM;

class FRacunOkvir : public QObject {
protected:
    static inline const Sesija KONOBAR{QStringLiteral("konobar"), 0, true};
    static inline const Sesija ADMINISTRATOR{QStringLiteral("administrator"), 1, true};

    static QVariantMap par(std::initializer_list<std::pair<const char*, QVariant>> v);
    static QSqlDatabase db();
    static int broj(const QString& sql, const QVariantMap& p = {});
    // The pop-up's pad key of a digit.
    static QString taster(QChar c);
    // The visible cells of a room bill grid, one row a line: article, quantity,
    // price, amount and the row's colour ("-" none).
    static QStringList sadrzajSobe(const QTableView* v);

    void pripremi();
    void pocni();
    void zavrsi();

    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<Poruke::Snimac> m_poruke;
    std::unique_ptr<TFRacun> m_forma;
    int m_marko = 0, m_ana = 0, m_pera = 0;
    bool m_iskakanjeBilo = false;
    bool m_iskakanjeOstalo = false;

    // Settings file of the till: the connection and these sections.
    void ini(const QList<std::pair<QString, QString>>& dodatno = {});

    TFRacun* forma(const Sesija& s = KONOBAR);

    int konobar(const QString& ime, const QString& sifra, int indikator = 0);

    // An open bill on a table, opened by `izdao`.
    void racun(int brojRacuna, int sto, int izdao);
    void stavka(int brojRacuna, int sto, const QString& naziv, double cena, int tura, int sank = 1, int podeli = 0,
                const QString& gost = QString());

    // Runs `korak` on the staff-code pop-up once it is up: types the code
    // and presses the button.  Afterwards, whether it stayed open; when it
    // did, `dalje` runs (or Escape closes it).
    void uIskakanju(const QString& sifra, const QString& dugme = QStringLiteral("GradBtn9"),
                    std::function<void(TFKONOBARIznesi*)> dalje = {});

    // Taps the table and claims it with the code.
    void zaduzi(int sto, const QString& sifra);

    // Makes the bill grid stand on the item `naziv`.
    void naStavku(const QString& naziv);

    int stranica() const;
    QWidget* strana() const;
};
