/*
 * Seeds the goods-receipt tests: partners and articles of each kind with fixed numbers, the
 * supplier value that the quick-receipt screen expects, and a scripted answer to the partner
 * picker that a test arms before the screen opens it.
 */
#include "podrska/prijem.h"

#include "kod/baza/baza.h"
#include "kod/baza/kodovi.h"
#include "kod/ekrani/ljudi/kod_fpartneri.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTimer>

namespace PrijemTest {

void artikal(const QSqlDatabase& db, int rbr, const QString& naziv, int vrsta, double usluzna, double mp, double nab,
             int aktivan)
{
    // The same price is written to MPCena, Cena and CenaDnevna, and every article gets PDV 20 and
    // tariff 3.
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO artikli (rbr, Naziv, VrstaArtikli, UsluznaKolicina, JM, MPCena, Cena, CenaDnevna, NabCena, PDV,"
        " Tarifa, Aktivan) VALUES (:R, :N, :V, :U, 'Kom', :M, :M, :M, :B, 20, 3, :A)"),
        {{QStringLiteral("R"), rbr}, {QStringLiteral("N"), naziv}, {QStringLiteral("V"), vrsta},
         {QStringLiteral("U"), usluzna}, {QStringLiteral("M"), mp}, {QStringLiteral("B"), nab},
         {QStringLiteral("A"), aktivan}});
}

void kuca(const QSqlDatabase& db)
{
    Baza::izvrsi(db, QStringLiteral(
        "INSERT INTO partneri (SifraKomintenta, ImeKomintenta, SisPDV) VALUES (1, 'Vino Zupa', 1), (2, 'Apatin', 0)"));
    artikal(db, 10, QStringLiteral("Pivo"), Kod::Vrsta::Artikal, 0.5, 200, 80);
    artikal(db, 20, QStringLiteral("Brasno"), Kod::Vrsta::Sirovina, 1, 0, 60);
    artikal(db, 21, QStringLiteral("Secer"), Kod::Vrsta::Sirovina, 1, 0, 90);
    artikal(db, 30, QStringLiteral("Pizza"), Kod::Vrsta::SopstveniProizvod, 1, 700, 0);
    artikal(db, 40, QStringLiteral("Dostava"), Kod::Vrsta::Usluga, 1, 100, 0);
}

PartneriPosao::Izbor vinoZupa()
{
    PartneriPosao::Izbor p;
    p.sifra = 1;
    p.ime = QStringLiteral("Vino Zupa");
    p.sisPdv = 1;
    return p;
}

void uPartnerima(const QString& ime, bool* otvoren)
{
    // A zero-delay timer fires only once the event loop runs again, so the modal loop of the
    // picker the screen opens next can answer; if no TFPartneri is modal at that moment, nothing
    // happens and *otvoren stays unchanged.
    QTimer::singleShot(0, [ime, otvoren] {
        auto* p = qobject_cast<TFPartneri*>(QApplication::activeModalWidget());
        if (!p)
            return;
        *otvoren = true;
        const QAbstractItemModel* m = p->DBGrid4->model();
        // Every cell is searched for an exact text match; the first match is selected and
        // confirmed. An empty ime skips the search.
        for (int red = 0; red < m->rowCount() && !ime.isEmpty(); ++red) {
            for (int k = 0; k < m->columnCount(); ++k) {
                if (m->index(red, k).data().toString() == ime) {
                    p->DBGrid4->setCurrentIndex(m->index(red, k));
                    p->GradBtn13Click();
                    return;
                }
            }
        }
        // When nothing matches, or ime is empty, the picker is closed without a choice.
        p->reject();
    });
}

} // namespace PrijemTest
