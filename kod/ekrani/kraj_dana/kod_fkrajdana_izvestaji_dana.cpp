// The end-of-day screen's bottom-bar day, operator and driver reports.

#include "kod/ekrani/kraj_dana/kod_fkrajdana_pregledi_pomoc.h"

using namespace PreglediStrane;

// ===========================================================================
// The bottom bar's reports.

IzvestajiDana::IzvestajiDana(TFKrajDana* f) : QObject(f), m_f(f)
{
    // The reports object is a QObject child of the screen, and m_f is the screen it reads dates
    // and widgets from. It builds the "Prodato na dan" popup and connects OPCIJA24, GradBtn27,
    // OPCIJA38, OPCIJA25 and Panel2 to its handlers.
    setObjectName(QStringLiteral("IzvestajiDana"));
    PopupMenu1 = imenuj(new QMenu(f), "PopupMenu1");
    // Items a finger's height (the submenu takes the same look).
    PopupMenu1->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"
                                             "QMenu::item { padding: 10px 24px; }"));
    imenuj(PopupMenu1->addAction(QStringLiteral("Štampa - A4"), this, &IzvestajiDana::MenuItem1Click), "MenuItem1");
    imenuj(PopupMenu1->addAction(QStringLiteral("Štampa - Pos print"), this, &IzvestajiDana::MenuItem5Click), "MenuItem5");
    imenuj(PopupMenu1->addAction(QStringLiteral("Štampa - FP (HCP)"), this, &IzvestajiDana::MenuItem6Click), "MenuItem6");
    imenuj(PopupMenu1->addAction(QStringLiteral("Prodati artikli nab.cena"), this, &IzvestajiDana::MenuItem7Click),
           "MenuItem7");
    imenuj(PopupMenu1->addAction(QStringLiteral("Prodato, popusti, storno operatera"), this,
                                 &IzvestajiDana::MenuItem10Click),
           "MenuItem10");
    QMenu* www = imenuj(PopupMenu1->addMenu(QStringLiteral("Prodato Dostava www")), "MenuItem14");
    // Each web item checks DM when clicked, not when built; the sold-articles window takes
    // DateEdit1's date.
    imenuj(www->addAction(QStringLiteral("Računi"), this, [f] { if (DM) TFIzdatiRacuni_WWW::otvori(f, DM->veza()); }), "MenuItem15");
    imenuj(www->addAction(QStringLiteral("Prodati artikli"), this,
                          [f] { if (DM) TFProdato_WWW::otvori(f, DM->veza(), f->DateEdit1->date()); }), "MenuItem16");
    connect(f->OPCIJA24, &QPushButton::clicked, this, &IzvestajiDana::OPCIJA24Click);
    connect(f->GradBtn27, &QPushButton::clicked, this, &IzvestajiDana::GradBtn27Click);
    connect(f->OPCIJA38, &QPushButton::clicked, this, &IzvestajiDana::OPCIJA38Click);
    connect(f->OPCIJA25, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(m_f->OPCIJA25->mapToGlobal(QPoint(0, 0))); });
    Dodir::klik(f->Panel2, [this] { Panel2Click(); });
}

std::optional<PoslovniDan::Prozor> IzvestajiDana::prozor() const
{
    // The business-day window comes from DateEdit8 and the RADNO_VREME setting; an empty result
    // makes every report that needs it do nothing.
    return PoslovniDan::prozor(m_f->DateEdit8->date(), PODESAVANJA().RADNO_VREME);
}

void IzvestajiDana::Panel2Click()
{
    // Each tap flips panel2Beo and paints the panel white when it is set and in the BGR colour
    // when it is not; the flag picks the variant OPCIJA24 prints.
    panel2Beo = !panel2Beo;
    m_f->Panel2->setPalette(QPalette(panel2Beo ? QColor(Qt::white) : Boje::izBgr(11454408)));
}

void IzvestajiDana::obicanIzvestaj()
{
    // Returns to the normal variant: a set flag is flipped off, otherwise only the normal colour
    // is repainted.
    if (panel2Beo)
        Panel2Click();
    else
        m_f->Panel2->setPalette(QPalette(Boje::izBgr(11454408)));
}

void IzvestajiDana::OPCIJA24Click()
{
    if (!DM)
        return;
    const Podesavanja& pod = PODESAVANJA();
    // The route from NEFISKALNI picks the fiscal printer or a template; any other route produces
    // no report.
    const IzvestajiPosao::Put put = IzvestajiPosao::put(pod.NEFISKALNI);
    // A return inside ends the read only; with panel2Beo false nothing follows it.
    Ekran::citaj(m_f, [&] {
        if (!panel2Beo) {
            if (put == IzvestajiPosao::Put::FiskalniPrinter) {
                isporuka(FpIzvestaji::napisiPrometOperatera(okruzenje(), m_f->DateEdit1->date()), m_f);
            } else if (put == IzvestajiPosao::Put::Sablon) {
                pokazi(IzvestajiPosao::prometOperatera, false);
            }
            return;
        }
        // In the variant, the first character of DOPUNA_QUELMARI_POM decides the output: '0' gives
        // prometOperateraCekanje (napisiDanSaCekanjem on the printer), '1' gives that plus a
        // refresh and the naCekanju report, and an empty or other value gives nothing. Note that
        // the normal operator report uses DateEdit1, while the variant uses DateEdit8.
        const QChar dopuna = pod.DOPUNA_QUELMARI_POM.isEmpty() ? QChar() : pod.DOPUNA_QUELMARI_POM.at(0);
        if (dopuna == u'0' || dopuna == u'1') {
            if (put == IzvestajiPosao::Put::FiskalniPrinter)
                isporuka(FpIzvestaji::napisiDanSaCekanjem(okruzenje(), m_f->DateEdit8->date()), m_f);
            else if (put == IzvestajiPosao::Put::Sablon)
                prikaziIzvestaj(IzvestajiPosao::prometOperateraCekanje(DM->veza(), m_f->DateEdit8->date()), false, m_f);
            if (dopuna == u'1') {
                DM->osvezi();
                prikaziIzvestaj(IzvestajiPosao::naCekanju(DM->veza(), m_f->DateEdit8->date()), false, m_f);
            }
        }
    });
    // The variant lasts for one report: tap Panel2 (white), tap OPCIJA24, and the panel is back to
    // its normal colour.
    if (panel2Beo)
        Panel2Click();
}

// The day's sales as a text document on the HCP fiscal printer, then the
// day read again; other families get nothing.
void IzvestajiDana::MenuItem6Click()
{
    // The check returns before the printer write for non-'2' till types, so the day is not
    // reloaded for them.
    if (!DM || !PODESAVANJA().TIPKASA.startsWith(u'2'))
        return;
    isporuka(FpIzvestaji::napisiProdato(okruzenje(), m_f->DateEdit8->date()), m_f);
    m_f->OPCIJA29Click();
}

void IzvestajiDana::GradBtn27Click()
{
    if (!DM)
        return;
    const IzvestajiPosao::Put put = IzvestajiPosao::put(PODESAVANJA().NEFISKALNI);
    if (put == IzvestajiPosao::Put::FiskalniPrinter) {
        isporuka(FpIzvestaji::napisiVozace(okruzenje(), m_f->DateEdit1->date()), m_f);
        return;
    }
    if (put == IzvestajiPosao::Put::Sablon)
        pokazi(IzvestajiPosao::vozaci, false);
}

void IzvestajiDana::pokazi(const Priprema& priprema, bool pregled)
{
    const auto p = prozor();
    if (p)
        naBazi(m_f, [&](const QSqlDatabase& db) {
            const auto i = priprema(db, *p);
            if (pregled || !i.prazan())
                prikaziIzvestaj(i, pregled, m_f);
        });
}

// The sold-articles report over the day in template `sablon`.
static auto prodato(const QString& sablon)
{
    // Returns a Priprema-shaped lambda that keeps its own copy of the template name.
    return [sablon](const QSqlDatabase& db, const PoslovniDan::Prozor& p) {
        return IzvestajiPosao::prodato(db, p, sablon);
    };
}

void IzvestajiDana::OPCIJA38Click()
{
    pokazi(IzvestajiPosao::dpu, true);
}

void IzvestajiDana::MenuItem1Click()
{
    pokazi(prodato(QStringLiteral("LRProdato")), true);
}

void IzvestajiDana::MenuItem5Click()
{
    pokazi(prodato(QStringLiteral("LRProdato_SLIP")), false);
}

void IzvestajiDana::MenuItem7Click()
{
    pokazi(prodato(QStringLiteral("LRProdatoNabCena")), true);
}

void IzvestajiDana::MenuItem10Click()
{
    auto p = prozor();
    if (!DM || !p)
        return;
    // The day is set to DateEdit1's date while the rest of the window comes from DateEdit8; each
    // returned report is printed in turn without a preview.
    p->dan = m_f->DateEdit1->date();
    Ekran::citaj(m_f, [&] {
        for (const auto& i : IzvestajiPosao::prodatoPopustiStorno(DM->veza(), *p))
            prikaziIzvestaj(i, false, m_f);
    });
}

