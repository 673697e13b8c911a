#include "kod/ekrani/servis/kod_fservis_baza.h"

#include "kod/baza/akcija.h"
#include "kod/baza/baza.h"
#include "kod/baza/generacija.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"
#include "kod/posao/servis/shema_alati_posao.h"
#include "platforma/ekran/poruke.h"

#include <QLabel>

#include <memory>

namespace ServisBaza {

namespace {

// The work that runs for minutes on a big house, on a connection without the
// till's bound on a statement's wait, closed when the work is done (no
// connection without a bound stays open beside the screens); nothing (and
// the message) when that connection cannot be opened.
struct DugaVeza {
    QSqlDatabase glavna;
    QSqlDatabase veza;
    ~DugaVeza() { Baza::zatvoriBezGranice(glavna); }
};

std::unique_ptr<DugaVeza> dugaVeza(QWidget* roditelj, const QSqlDatabase& db)
{
    auto d = std::make_unique<DugaVeza>();
    d->glavna = db;
    if (!Ekran::citaj(roditelj, [&] { d->veza = Baza::bezGranice(db); }))
        return nullptr;
    return d;
}

} // namespace

bool alterDB(QWidget* roditelj, const QSqlDatabase& glavna, const QList<QLabel*>& rezultati)
{
    const auto db = dugaVeza(roditelj, glavna);
    if (!db)
        return false;
    const ShemaAlati::Nadogradnja r = ShemaAlati::alterDB(db->veza, [&](int i, const QString& linija) {
        if (QLabel* l = rezultati.value(i))
            l->setText(linija);
    });
    if (!r.ok) {
        qWarning("Quelmari: Alter DB: %s", qPrintable(r.greska));
        Poruke::greska(Baza::PORUKA_PROMENA, roditelj);
        return false;
    }
    Poruke::obavesti(ShemaAlati::PORUKA_ALTER, roditelj);
    return true;
}

bool brisanjePrometa(QWidget* roditelj, const QSqlDatabase& glavna, bool artikli, bool partneri)
{
    if (!Poruke::pitaj(ShemaAlati::PITANJE_BRISANJE, roditelj))
        return false;
    if (!Poruke::pitaj(ShemaAlati::pitanjePonovo(artikli, partneri), roditelj))
        return false;
    const auto db = dugaVeza(roditelj, glavna);
    if (!db)
        return false;
    const ShemaAlati::Brisanje r = ShemaAlati::obrisiPromet(db->veza, artikli, partneri);
    // The documents' generation moved here: this till's screens read again
    // without telling (generacija.h); a failure only logged, the next read
    // says it.
    if (r.ishod)
        Baza::citaj(QString(), [&] { Baza::PracenjeGeneracije::poznata(glavna); });
    if (!r.poruka.isEmpty())
        Poruke::greska(r.poruka, roditelj);
    return bool(r.ishod);
}

bool promeniPdv(QWidget* roditelj, const QSqlDatabase& db, bool uSistemu, QLabel* natpis)
{
    if (!Poruke::pitaj(ShemaAlati::PITANJE_PDV, roditelj))
        return false;
    const ShemaAlati::PromenaPdv r = ShemaAlati::promeniPdv(db, uSistemu);
    if (!r.ok) {
        Poruke::greska(r.poruka, roditelj);
        return false;
    }
    if (natpis)
        natpis->setText(ShemaAlati::pdvNatpis(r.rezim));
    return r.promenjeno;
}

} // namespace ServisBaza
