#include "kod/ekrani/sala/kod_fracun_pomoc.h"

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// Delivery

void TFRacun::GradBtn62Click()
{
    zatvoriPanele();
    dostava(false);
}

void TFRacun::dostava(bool naMapi)
{
    const StanjeProdaje& st = STANJE();
    TFDostava* d = TFDostava::instanca();
    const auto kraj = connect(d, &TFDostava::zatvoreno, this, [this, naMapi](TFDostava::Kraj k, bool potvrdjeno) {
        if (!naMapi) {
            ucitajRacun();
            return;
        }
        naoruzajTajmer();
        if (potvrdjeno || k == TFDostava::Kraj::BezKupca)
            OBOJISTOLOVE();
    });
    const auto promena = connect(d, &TFDostava::racunPromenjen, this, &TFRacun::ucitajRacun);
    TFDostava::otvori({st.BROJSTOLA, st.RACUN, naMapi});
    disconnect(kraj);
    disconnect(promena);
}

namespace {

// The two sets of delivery labels, in the order PROC_Dostava_LABELS fills
// them: phone, name, address, line, customer note, ready-at time, comment,
// driver, change float, customer code, driver number.
const char* const NATPISI_DOSTAVE[2][11] = {
    {"_TELEFON", "_IME", "_ADRESA", "_LINIJA1", "_KOMENTAR", "_NAPOMENA1", "_NAPOMENA2", "_VOZAC", "_KUSUR",
     "_SIFRA", "_SIFRA1"},
    {"_TELEFON1", "_IME1", "_ADRESA1", "_LINIJA", "_KOMENTAR1", "_NAPOMENA_1", "_NAPOMENA_2", "_VOZAC1",
     "_KUSUR1", "_SIFRA2", "_SIFRA3"},
};
constexpr int SKRIVENI_OD = 9;   // the codes are kept, not shown

} // namespace

void TFRacun::izgradiDostavu(QWidget* roditelj, QVBoxLayout* l, int skup)
{
    QWidget* okvir = panel(roditelj, skup == 0 ? "Panel60" : "PanelDostave");
    auto* v = new QVBoxLayout(okvir);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(0);
    if (skup == 0) {
        Image2 = natpis(roditelj, "Image2");
        Image4 = natpis(roditelj, "Image4");
        Image4->hide();
        DOSTAVA = natpis(roditelj, "_DOSTAVA", QString(), 12, true);
        DOSTAVA->setFixedHeight(0);
        l->addWidget(Image2);
        l->addWidget(Image4);
        l->addWidget(DOSTAVA);
        Panel60 = okvir;
        PopupMenu3 = new QMenu(this);
        PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
        const auto stavka = [this](const char* ime, const QString& tekst, void (TFRacun::*klik)()) {
            QAction* a = PopupMenu3->addAction(tekst);
            a->setObjectName(QString::fromLatin1(ime));
            connect(a, &QAction::triggered, this, klik);
            return a;
        };
        DOSTAVA_TEL = stavka("DOSTAVA_TEL", QStringLiteral("Telefon"), &TFRacun::DOSTAVA_TELClick);
        DOSTAVA_IME = stavka("DOSTAVA_IME", QStringLiteral("Ime"), &TFRacun::DOSTAVA_IMEClick);
        DOSTAVA_ADRESA = stavka("DOSTAVA_ADRESA", QStringLiteral("Adresa"), &TFRacun::DOSTAVA_ADRESAClick);
        DOSTAVA_NAPOMENA = stavka("DOSTAVA_NAPOMENA", QStringLiteral("Napomena"), &TFRacun::DOSTAVA_NAPOMENAClick);
        DOSTAVA_VOZAC = stavka("DOSTAVA_VOZAC", QStringLiteral("Vozač"), &TFRacun::DOSTAVA_VOZACClick);
    } else {
        m_dostavaRacuna = okvir;
    }
    for (int i = 0; i < 11; ++i) {
        QLabel* n = natpis(okvir, NATPISI_DOSTAVE[skup][i], QString(), 10, i == 7);
        n->setWordWrap(true);
        n->setVisible(i < SKRIVENI_OD);
        v->addWidget(n);
        m_natpisiDostave[skup].append(n);
    }
    okvir->setFixedHeight(0);
    // A tap (or a long press) on the labels opens the pop-up.
    Dodir::klik(okvir, [this] { PopupMenu3->popup(QCursor::pos()); });
    l->addWidget(okvir);
    PROC_Dostava_LABELS();
}

void TFRacun::PROC_Dostava_LABELS()
{
    if (!Panel60)
        return;
    const StanjeProdaje& st = STANJE();
    std::optional<DostavaPosao::DostavaNaRacunu> d;
    if (st.RACUN != 0 && DM) {
        Ekran::citaj(this, [&] { d = DostavaPosao::dostava(DM->veza(), st.RACUN); });
    }
    Image2->setVisible(!d);
    Image4->setVisible(d.has_value());
    DOSTAVA->setText(d ? DostavaPosao::NATPIS_DOSTAVA : QString());
    DOSTAVA->setFixedHeight(d ? 21 : 0);
    QStringList tekstovi;
    if (d) {
        tekstovi = {QStringLiteral("Telefon : ") + d->kupac.telefon,
                    QStringLiteral("Ime : ") + d->kupac.ime,
                    QStringLiteral("Adresa : ") + d->kupac.adresa,
                    QString(24, QLatin1Char('_')),
                    QStringLiteral("Napomena : ") + d->kupac.napomena,
                    QStringLiteral("Spremi za : ") + d->podaci.spremiZa + QStringLiteral(" h"),
                    QStringLiteral("Komentar : ") + d->podaci.komentar,
                    QStringLiteral("Vozac : ") + d->imeVozaca,
                    QString::number(d->podaci.kusur),
                    QString::number(d->podaci.kupac),
                    QString::number(d->podaci.vozac)};
    }
    for (const QList<QLabel*>& skup : m_natpisiDostave) {
        for (int i = 0; i < skup.size(); ++i)
            skup[i]->setText(d ? tekstovi.value(i) : QString());
    }
    Panel60->setFixedHeight(d ? 170 : 0);
    if (m_dostavaRacuna)
        m_dostavaRacuna->setFixedHeight(d ? 170 : 0);
}

void TFRacun::DOSTAVA_ADRESAClick() { PopupMenu3->close(); naoruzajTajmer(); }
void TFRacun::DOSTAVA_IMEClick() { PopupMenu3->close(); naoruzajTajmer(); }
void TFRacun::DOSTAVA_NAPOMENAClick() { PopupMenu3->close(); naoruzajTajmer(); }
void TFRacun::DOSTAVA_TELClick() { PopupMenu3->close(); naoruzajTajmer(); }
void TFRacun::DOSTAVA_VOZACClick() { PopupMenu3->close(); naoruzajTajmer(); }

// ---------------------------------------------------------------------------
// Side dishes

void TFRacun::ucitajPriloge()
{
    Ekran::citaj(this, [&] {
        Upit q = Katalog::upit(QStringLiteral("QPrilog"));
        m_prilozi->postavi(q.otvori(DM->veza()));
    });
    for (int c = 0; c < m_prilozi->columnCount(); ++c)
        DBGrid5->setColumnHidden(c, c != m_prilozi->kolona(QStringLiteral("OpisPriloga")));
    DBGrid5->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void TFRacun::prikaziNapomenu()
{
    const int red = tekuciRed();
    DBText5->setText(red < 0 ? QString() : m_model->skup().vrednost(red, QStringLiteral("Opis")).toString());
}

bool TFRacun::zauzetoPrilozima() const
{
    return STANJE().POMERI != 0 || (Panel14 && Panel14->maximumWidth() != 0);
}

void TFRacun::DBGrid5CellClick(int red)
{
    if (zauzetoPrilozima() || m_pregled.prazan() || red < 0 || red >= m_prilozi->rowCount())
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    const int prilog = m_prilozi->skup().vrednost(red, QStringLiteral("rbr")).toInt();
    naStavciPosle(PrilogPosao::dodaj(DM->veza(), st.RACUN, st.BROJSTOLA, rbr, prilog), rbr);
}

void TFRacun::naStavciPosle(const OtvoreniRacun::Rezultat& r, int rbr)
{
    prikazi(r);
    idiNaRed(prviRed(m_model->skup(), {{"RBR", rbr}}));
    prikaziNapomenu();
}

void TFRacun::Edit5Enter()
{
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    naStavciPosle(PrilogPosao::novi(DM->veza(), izTekucegReda("SifraRobe"), Edit5->text()), izTekucegReda("RBR"));
    Edit5->clear();
    naPoslednjiPrilog();
}

void TFRacun::Edit5Change(const QString& tekst)
{
    if (!zauzetoPrilozima())
        filtriraj(m_priloziFilter, QStringLiteral("OP_P"), tekst);
}

void TFRacun::DBText5Click()
{
    if (zauzetoPrilozima() || m_pregled.prazan())
        return;
    const StanjeProdaje& st = STANJE();
    const int rbr = izTekucegReda("RBR");
    naStavciPosle(PrilogPosao::obrisi(DM->veza(), st.RACUN, st.BROJSTOLA, rbr), rbr);
}
