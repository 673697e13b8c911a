/*
 * Sets up and drives the sales screen for its tests. pripremi points the program's folders at a
 * temporary directory, opens the test database and the data module, and fixes the clock, once per
 * test program. pocni empties the database and seeds it before each test; zavrsi tears the screen
 * down again. Between them a test builds the screen with forma, adds bills and items straight
 * through SQL, and answers the staff-code pop-up with uIskakanju. That answer comes from a
 * zero-delay timer, so uIskakanju must be armed before the click that opens the pop-up.
 */
#include "podrska/fracun_okvir.h"

#include "kod/baza/baza.h"
#include "kod/baza/kod_dm.h"
#include "kod/ekrani/sala/racun/panel_racuna.h"
#include "kod/posao/sala/stanje_prodaje.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"
#include "podrska/testbaza.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// Turns a brace list of Latin-1 names and values into the bound-parameter map that Baza takes, so
// each call can name its ":K"-style placeholders inline.
QVariantMap FRacunOkvir::par(std::initializer_list<std::pair<const char*, QVariant>> v)
{
    QVariantMap m;
    for (const auto& [k, x] : v)
        m.insert(QString::fromLatin1(k), x);
    return m;
}

QSqlDatabase FRacunOkvir::db() { return DM->veza(); }

int FRacunOkvir::broj(const QString& sql, const QVariantMap& p)
{
    return Baza::vrednost(db(), sql, p).toInt();
}

QString FRacunOkvir::taster(QChar c)
{
    // The entries are indexed by digit value: '0' gives GradBtn11, '1' gives Button1 and '2' to
    // '9' give GradBtn1 to GradBtn8. The character must be a decimal digit.
    static const QStringList imena{QStringLiteral("GradBtn11"), QStringLiteral("Button1"), QStringLiteral("GradBtn1"),
                                   QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"), QStringLiteral("GradBtn4"),
                                   QStringLiteral("GradBtn5"), QStringLiteral("GradBtn6"), QStringLiteral("GradBtn7"),
                                   QStringLiteral("GradBtn8")};
    return imena.at(c.digitValue());
}

QStringList FRacunOkvir::sadrzajSobe(const QTableView* v)
{
    QStringList r;
    const QAbstractItemModel* m = v->model();
    // Columns are walked in on-screen order by mapping each visual position to its logical column
    // through the header, so moved columns read as the user sees them and hidden ones are dropped.
    for (int red = 0; red < m->rowCount(); ++red) {
        QStringList celije;
        for (int vidno = 0; vidno < m->columnCount(); ++vidno) {
            const int c = v->horizontalHeader()->logicalIndex(vidno);
            if (!v->isColumnHidden(c))
                celije << m->index(red, c).data().toString();
        }
        // The colour comes from column 0 only, written as QColor::name(), for example "#ff0000". A
        // row with no background role gets "-", giving lines such as "Kafa|1|120|120|-".
        const QVariant boja = m->index(red, 0).data(Qt::BackgroundRole);
        celije << (boja.isValid() ? boja.value<QColor>().name() : QStringLiteral("-"));
        r << celije.join(QLatin1Char('|'));
    }
    return r;
}

void FRacunOkvir::ini(const QList<std::pair<QString, QString>>& dodatno)
{
    TestBaza::upisiIniProdaje(m_dir.path(), dodatno);
}

TFRacun* FRacunOkvir::forma(const Sesija& s)
{
    // The new form is built before the old one is released. The global FRacun is set before
    // pokreni runs, so anything reached during start-up already sees this form.
    m_forma.reset(new TFRacun);
    FRacun = m_forma.get();
    m_forma->pokreni(s);
    return m_forma.get();
}

int FRacunOkvir::konobar(const QString& ime, const QString& sifra, int indikator)
{
    Baza::izvrsi(db(), QStringLiteral("INSERT INTO konobar (konobar, lozinka, Indikator) VALUES (:K, :L, :I)"),
                 par({{"K", ime}, {"L", sifra}, {"I", indikator}}));
    // The key is read back as the highest rbr, which is the new row's only while no higher rbr
    // already exists.
    return broj(QStringLiteral("SELECT MAX(rbr) FROM konobar"));
}

void FRacunOkvir::racun(int brojRacuna, int sto, int izdao)
{
    Baza::izvrsi(db(), QStringLiteral("INSERT INTO zaduzenje (BrojDokumenta, STO, RacunIzdao, Tura, BrKase)"
                                      " VALUES (:B, :S, :I, 1, 1)"),
                 par({{"B", brojRacuna}, {"S", sto}, {"I", izdao}}));
    // Both steps are needed: the zaduzenje header holds the bill, and sto.Racun is what ties the
    // table to it.
    Baza::izvrsi(db(), QStringLiteral("UPDATE sto SET Racun = :B WHERE Sro = :S"), par({{"B", brojRacuna}, {"S", sto}}));
}

void FRacunOkvir::zaduzi(int sto, const QString& sifra)
{
    // The pop-up is modal, so S1Click does not return until it closes. The timer armed here runs
    // inside the pop-up's event loop, and the QVERIFY then checks that a pop-up was actually seen.
    uIskakanju(sifra);
    m_forma->S1Click(sto);
    QVERIFY(m_iskakanjeBilo);
}

void FRacunOkvir::naStavku(const QString& naziv)
{
    // Assumes the grid's row i shows the data set's row i. The first item with a matching name
    // wins, and a missing name fails the test with that name as the message.
    const Skup& s = m_forma->pregled().stavke();
    for (int i = 0; i < s.brojRedova(); ++i) {
        if (s.vrednost(i, QStringLiteral("ImeRobe")).toString() == naziv) {
            m_forma->Panel9->DBGrid1->setCurrentIndex(m_forma->Panel9->DBGrid1->model()->index(i, 0));
            return;
        }
    }
    QFAIL(qPrintable(naziv));
}

void FRacunOkvir::pripremi()
{
    QVERIFY(m_dir.isValid());
    // Data goes straight into the temporary directory and the program root into its "win"
    // subfolder, so no test touches real files.
    Putanje::postaviPodatke(m_dir.path());
    Putanje::postaviKoren(m_dir.filePath(QStringLiteral("win")));
    TestBaza::otvori();
    m_dm.reset(new TDM);
    m_dm->otvori(TestBaza::veza());
    Sat::postavi(QDateTime(QDate(2024, 5, 10), QTime(19, 30, 0)));
}

void FRacunOkvir::pocni()
{
    TestBaza::isprazni(db());
    m_poruke.reset(new Poruke::Snimac);
    // The shared sale state is replaced with a fresh value so nothing left by the previous test
    // carries over.
    STANJE() = StanjeProdaje();
    ini();
    // Marko, Ana and Pera are kept for the tests; the fourth waiter, with Indikator 1, is seeded
    // only as a distractor.
    m_marko = konobar(QStringLiteral("Marko"), QStringLiteral("1111"));
    m_ana = konobar(QStringLiteral("Ana"), QStringLiteral("2222"));
    m_pera = konobar(QStringLiteral("Pera"), QStringLiteral("3333"), 2);
    konobar(QStringLiteral("Bivši"), QStringLiteral("4444"), 1);
    // Tables 1-10 get Prikazi 1 and 11-12 get Prikazi 3, which the lobi_opis rows below label as
    // "Sala" and "Terasa".
    for (int s = 1; s <= 12; ++s)
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO sto (Sro, Racun, Prikazi) VALUES (:S, 0, :P)"),
                     par({{"S", s}, {"P", s <= 10 ? 1 : 3}}));
    Baza::izvrsi(db(), QStringLiteral("INSERT INTO lobi_opis (prikazi, opis) VALUES (1, 'Sala'), (3, 'Terasa')"));
    Baza::izvrsi(db(), QStringLiteral("UPDATE demo SET Boja_Stola = '$00CECECE', Boja_Stola_Zauzet = '$00C8B5F9',"
                                      " Font_Boja_Stola = '$000B0B0B', Oblik_Stola = 1"));
    const QStringList artikli{QStringLiteral("Coca-Cola"), QStringLiteral("Kafa"), QStringLiteral("Pivo"),
                              QStringLiteral("coca zero"), QStringLiteral("Čaj*")};
    const QList<double> cene{150, 120, 250, 160, 110};
    for (int i = 0; i < artikli.size(); ++i) {
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO artikli (Naziv, VrstaArtikli, MPCena, Tarifa, PDV, Aktivan)"
                                          " VALUES (:N, 1, :C, 3, 20, 1)"),
                     par({{"N", artikli.at(i)}, {"C", cene.at(i)}}));
        // Button i+1 carries article code i+1, which follows the order in which the articles are
        // inserted.
        Baza::izvrsi(db(), QStringLiteral("INSERT INTO dugme (rbr, Dugme, SifraArtikla) VALUES (:R, :N, :R)"),
                     par({{"R", i + 1}, {"N", artikli.at(i)}}));
    }
}

void FRacunOkvir::zavrsi()
{
    // The form is destroyed before the global FRacun is cleared, so the pointer never names a form
    // that is already gone.
    m_forma.reset();
    FRacun = nullptr;
    m_poruke.reset();
}

void FRacunOkvir::stavka(int brojRacuna, int sto, const QString& naziv, double cena, int tura, int sank, int podeli,
                         const QString& gost)
{
    // The article's rbr is found by exact name, so the name must match a seeded article.
    const int artikal = broj(QStringLiteral("SELECT rbr FROM artikli WHERE Naziv = :N"), par({{"N", naziv}}));
    // Quantity is fixed at 1, StaraCena equals Cena, and the waiter is always Marko. An empty
    // guest is stored as NULL, not as an empty string.
    Baza::izvrsi(db(), QStringLiteral(
        "INSERT INTO zaduzenjestavke (BrojDokumenta, SifraRobe, ImeRobe, Kolicina, Cena, StaraCena, KONOBAR,"
        " STO, Tura, Sank, Podeli, Gost) VALUES (:B, :A, :N, 1, :C, :C, :K, :S, :T, :Z, :P, :G)"),
        par({{"B", brojRacuna}, {"A", artikal}, {"N", naziv}, {"C", cena}, {"K", m_marko}, {"S", sto},
             {"T", tura}, {"Z", sank}, {"P", podeli}, {"G", gost.isEmpty() ? QVariant() : QVariant(gost)}}));
}

void FRacunOkvir::uIskakanju(const QString& sifra, const QString& dugme, std::function<void(TFKONOBARIznesi*)> dalje)
{
    // Both flags are cleared first, so a pop-up that never appears leaves them false for the
    // caller to check.
    m_iskakanjeBilo = false;
    m_iskakanjeOstalo = false;
    // A zero delay fires once the next event loop runs, which is the pop-up's modal loop. If the
    // active modal widget is not a staff-code pop-up, nothing is done.
    QTimer::singleShot(0, this, [this, sifra, dugme, dalje] {
        auto* d = qobject_cast<TFKONOBARIznesi*>(QApplication::activeModalWidget());
        if (!d)
            return;
        m_iskakanjeBilo = true;
        // The code field must mask input. A failed QCOMPARE returns from this lambda only.
        QCOMPARE(d->Edit1->echoMode(), QLineEdit::Password);
        for (const QChar c : sifra)
            d->findChild<QPushButton*>(taster(c))->click();
        d->findChild<QPushButton*>(dugme)->click();
        // Still visible after the button means the code was refused or more input is wanted. Only
        // then does dalje run, and Escape closes whatever remains open.
        m_iskakanjeOstalo = d->isVisible();
        if (!m_iskakanjeOstalo)
            return;
        if (dalje)
            dalje(d);
        if (d->isVisible())
            QTest::keyClick(d, Qt::Key_Escape);
    });
}

int FRacunOkvir::stranica() const
{
    // The index of the page the form's Notebook1 shows, so a test can tell which step of the
    // screen is up.
    return m_forma->Notebook1->currentIndex();
}

QWidget* FRacunOkvir::strana() const
{
    return m_forma->Notebook1->currentWidget();
}
