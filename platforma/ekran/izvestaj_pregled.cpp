#include "platforma/ekran/izvestaj_pregled.h"

#include "platforma/ekran/izvestaj_rad.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// The pages one under the other on a grey ground, scaled so that an A4
// page's width fills the view at zoom 1 (a narrower roll keeps its
// proportion).  Only the pages the painted area meets are painted.
class StraneIzvestaja final : public QAbstractScrollArea {
public:
    // `strana`: how many of the layout's pages to show (-1: all).
    StraneIzvestaja(Izvestaj::Raspored raspored, int strana, QWidget* roditelj)
        : QAbstractScrollArea(roditelj), m_raspored(std::move(raspored)),
          m_strana(strana < 0 ? m_raspored.brojStrana() : std::min(strana, m_raspored.brojStrana()))
    {
        setObjectName(QStringLiteral("strane"));
        viewport()->setAutoFillBackground(true);
        QPalette paleta = viewport()->palette();
        paleta.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        viewport()->setPalette(paleta);
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    int brojStrana() const { return m_strana; }
    const QTextDocument* dokument() const { return m_raspored.dokument.get(); }
    int naslikano() const { return m_naslikano; }

    void uvecaj(double faktor)
    {
        const double udeo = visinaSvega() > 0 ? double(verticalScrollBar()->value()) / visinaSvega() : 0;
        m_uvecanje = qBound(0.25, m_uvecanje * faktor, 6.0);
        azuriraj();
        verticalScrollBar()->setValue(int(udeo * visinaSvega()));
        viewport()->update();
    }

    // The page whose area is at the top of the view (from 0).
    int tekucaStrana() const
    {
        const double korak = visinaStrane() + RAZMAK;
        return korak > 0 ? qBound(0, int((verticalScrollBar()->value() + RAZMAK) / korak), qMax(0, m_strana - 1)) : 0;
    }

    // Shows every page of another layout of the same report (painted on
    // `uredjaj`), at the place in the report the view was at.
    void zameni(Izvestaj::Raspored raspored, std::unique_ptr<QPrinter> uredjaj)
    {
        const double korak = visinaStrane() + RAZMAK;
        const double mesto = korak > 0 ? (verticalScrollBar()->value() - RAZMAK) / korak : 0;
        m_raspored = std::move(raspored);
        m_uredjaj = std::move(uredjaj);
        m_strana = m_raspored.brojStrana();
        azuriraj();
        verticalScrollBar()->setValue(int(RAZMAK + qMax(0.0, mesto) * (visinaStrane() + RAZMAK)));
        viewport()->update();
        if (pomereno)
            pomereno();
    }

    std::function<void()> pomereno;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        azuriraj();
    }

    void scrollContentsBy(int, int) override
    {
        viewport()->update();
        if (pomereno)
            pomereno();
    }

    void paintEvent(QPaintEvent* e) override
    {
        if (m_strana == 0)
            return;
        QPainter slikar(viewport());
        slikar.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double s = razmera();
        const double sirina = m_raspored.papir.width() * s, visina = visinaStrane();
        const double levo = qMax(double(RAZMAK), (viewport()->width() - sirina) / 2) - horizontalScrollBar()->value();
        const double y0 = verticalScrollBar()->value();
        const int prva = qMax(0, int((y0 + e->rect().top() - RAZMAK) / (visina + RAZMAK)));
        for (int i = prva; i < m_strana; ++i) {
            const QRectF papir(levo, RAZMAK + i * (visina + RAZMAK) - y0, sirina, visina);
            if (papir.top() > e->rect().bottom())
                break;
            if (!papir.intersects(e->rect()))
                continue;
            slikar.fillRect(papir.translated(3, 3), QColor(0x50, 0x50, 0x50));
            slikar.fillRect(papir, Qt::white);
            slikar.save();
            slikar.setClipRect(papir.intersected(e->rect()));
            slikar.translate(papir.topLeft());
            slikar.scale(s, s);
            slikar.translate(m_raspored.telo.topLeft() - m_raspored.papir.topLeft());
            Izvestaj::naslikajStranu(slikar, m_raspored, i);
            slikar.restore();
            ++m_naslikano;
        }
    }

private:
    static constexpr int RAZMAK = 12;   // screen pixels round and between the pages

    // Device pixels of the layout to screen pixels.
    double razmera() const
    {
        const double dpi = m_raspored.dokument->documentLayout()->paintDevice()
            ? m_raspored.dokument->documentLayout()->paintDevice()->logicalDpiX()
            : 1200;
        const double papirMm = m_raspored.papir.width() * 25.4 / dpi;
        const double mmEkrana = (viewport()->width() - 2.0 * RAZMAK) / qMax(210.0, papirMm);
        return qMax(0.01, mmEkrana * m_uvecanje * 25.4 / dpi);
    }
    double visinaStrane() const { return m_raspored.papir.height() * razmera(); }
    double visinaSvega() const { return RAZMAK + m_strana * (visinaStrane() + RAZMAK); }

    void azuriraj()
    {
        const QSize v = viewport()->size();
        const double sirina = m_raspored.papir.width() * razmera() + 2 * RAZMAK;
        verticalScrollBar()->setPageStep(v.height());
        verticalScrollBar()->setRange(0, qMax(0, int(visinaSvega()) - v.height()));
        horizontalScrollBar()->setPageStep(v.width());
        horizontalScrollBar()->setRange(0, qMax(0, int(sirina) - v.width()));
        if (pomereno)
            pomereno();
    }

    std::unique_ptr<QPrinter> m_uredjaj;   // the layout's device when it is not the dialog's printer
    Izvestaj::Raspored m_raspored;          // (after its device: it goes first)
    int m_strana = 0;
    int m_naslikano = 0;
    double m_uvecanje = 1;
};

namespace {

// A long report's first pages are laid out from IzvestajRad::REDOVA_ODMAH
// rows.  A table's layout grows faster than its rows, so they are laid out
// from as few rows as fill them: more only while they fill less than two
// pages.
constexpr int REDOVA_ODMAH_NAJVISE = 240;

// The whole report's layout, made beside the screen's thread: the document
// and the printer it was laid out for go back to the screen's thread
// together.
struct CeoRaspored {
    Izvestaj::Raspored raspored;
    std::unique_ptr<QPrinter> uredjaj;
};

} // namespace

IzvestajPregled::IzvestajPregled(Izvestaj& izvestaj, QWidget* roditelj)
    : QDialog(roditelj), m_izvestaj(izvestaj), m_stampac(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("IzvestajPregled"));
    setWindowTitle(QStringLiteral("Pregled - %1").arg(izvestaj.ime()));
    m_stampac->setDocName(izvestaj.ime());
    // A short report is laid out whole here; a long one shows the pages of
    // its first rows (all but the last, which its later rows would fill)
    // until the whole layout comes.
    bool skraceno = false;
    izvestaj.spremno();
    Izvestaj::Raspored prve;
    int prvih = 0;
    for (int redova = IzvestajRad::REDOVA_ODMAH; redova <= REDOVA_ODMAH_NAJVISE; redova *= 2) {
        prve = Izvestaj::rasporedi(izvestaj.pocetak(redova, &skraceno), izvestaj.strana(), *m_stampac);
        prvih = prve.brojStrana();
        if (!skraceno || prvih >= 2)
            break;
    }
    m_strane = new StraneIzvestaja(std::move(prve), skraceno ? qMax(1, prvih - 1) : -1, this);

    m_alati = new QToolBar(this);
    m_alati->setObjectName(QStringLiteral("alati"));
    const auto taster = [this](const QString& tekst, const char* ime, auto posao) {
        QAction* a = m_alati->addAction(tekst, this, posao);
        a->setObjectName(QString::fromLatin1(ime));
        if (QWidget* t = m_alati->widgetForAction(a)) {
            t->setMinimumSize(110, 44);
            t->setStyleSheet(QStringLiteral("font: bold 11pt; border: 1px solid #888; border-radius: 4px;"
                                            " background: #f4f4f4;"));
        }
        return a;
    };
    taster(QStringLiteral("Štampaj"), "Stampaj", [this] { stampaj(); });
    taster(QStringLiteral("+"), "Uvecaj", [this] { m_strane->uvecaj(1.25); });
    taster(QStringLiteral("-"), "Umanji", [this] { m_strane->uvecaj(0.8); });
    m_natpis = new QLabel(this);
    m_natpis->setObjectName(QStringLiteral("strana"));
    m_natpis->setMinimumWidth(90);
    m_natpis->setAlignment(Qt::AlignCenter);
    m_alati->addWidget(m_natpis);
    m_priprema = new QProgressBar(this);
    m_priprema->setObjectName(QStringLiteral("priprema"));
    m_priprema->setRange(0, 0);   // no measure of a layout's progress: the moving bar says it runs
    m_priprema->setTextVisible(false);
    m_priprema->setFixedWidth(120);
    m_prikazPripreme = m_alati->addWidget(m_priprema);
    m_prikazPripreme->setVisible(false);
    auto* stampa = new QLabel(QStringLiteral("Štampa u toku"), this);
    stampa->setObjectName(QStringLiteral("stampa"));
    stampa->setContentsMargins(8, 0, 8, 0);
    m_prikazStampe = m_alati->addWidget(stampa);
    m_prikazStampe->setVisible(false);
    taster(QStringLiteral("Zatvori"), "Zatvori", [this] { reject(); });

    auto* raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(0, 0, 0, 0);
    raspored->setSpacing(0);
    raspored->addWidget(m_alati);
    raspored->addWidget(m_strane, 1);
    m_strane->pomereno = [this] { osveziNatpis(); };
    if (skraceno)
        rasporediCeo();
    osveziNatpis();
    resize(1000, 800);
}

// The worker gets copies of the body and the page set-up and a printer of
// its own; it never touches the report, the dialog or its printer.  A
// dialog closed meanwhile is simply not there to take the layout.
void IzvestajPregled::rasporediCeo()
{
    m_pripremaTraje = true;
    osveziZauzetost();
    auto uredjaj = std::make_shared<std::unique_ptr<QPrinter>>(std::make_unique<QPrinter>(QPrinter::HighResolution));
    (*uredjaj)->setDocName(m_izvestaj.ime());
    QThread* glavna = thread();
    QPointer<IzvestajPregled> ja(this);
    IzvestajRad::pokreni([telo = m_izvestaj.telo(), strana = m_izvestaj.strana(), uredjaj, glavna,
                          ja]() -> std::function<void()> {
        auto ceo = std::make_shared<CeoRaspored>();
        ceo->uredjaj = std::move(*uredjaj);
        ceo->raspored = Izvestaj::rasporedi(telo, strana, *ceo->uredjaj);
        ceo->raspored.brojStrana();   // every page laid out here, not on the screen's thread
        ceo->raspored.dokument->moveToThread(glavna);
        return [ceo = std::move(ceo), ja] {
            if (!ja)
                return;
            ja->m_strane->zameni(std::move(ceo->raspored), std::move(ceo->uredjaj));
            ja->m_pripremaTraje = false;
            ja->osveziZauzetost();
            ja->osveziNatpis();
            emit ja->sveStrane();
        };
    });
}

bool IzvestajPregled::pripremaTraje() const { return m_pripremaTraje; }

void IzvestajPregled::osveziZauzetost()
{
    m_prikazPripreme->setVisible(m_pripremaTraje || m_stampa > 0);
    m_prikazStampe->setVisible(m_stampa > 0);
}

IzvestajPregled::~IzvestajPregled()
{
    // The layout paints on the printer until it goes.
    delete m_strane;
}

int IzvestajPregled::brojStrana() const { return m_strane->brojStrana(); }

int IzvestajPregled::naslikanoStrana() const { return m_strane->naslikano(); }

const QTextDocument* IzvestajPregled::dokument() const { return m_strane->dokument(); }

void IzvestajPregled::osveziNatpis()
{
    // While the whole report is laid out its page count is not known yet.
    const QString od = m_pripremaTraje ? QStringLiteral("…") : QString::number(m_strane->brojStrana());
    m_natpis->setText(QStringLiteral("%1 / %2").arg(m_strane->brojStrana() ? m_strane->tekucaStrana() + 1 : 0).arg(od));
}

// The dialog sets up a printer of the print's own: the shown pages keep
// theirs, and the print keeps its printer when the preview closes.
void IzvestajPregled::stampaj()
{
    auto stampac = std::make_shared<QPrinter>(QPrinter::HighResolution);
    stampac->setDocName(m_izvestaj.ime());
    if (!m_imeStampaca.isEmpty())
        stampac->setPrinterName(m_imeStampaca);
    QPrintDialog dijalog(stampac.get(), this);
    // Written to a file, the report goes into the program's export folder
    // (the dialog would start in the user's home), under its own name.
    if (auto* fajl = dijalog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        QDir().mkpath(Putanje::izvoz());
        const QString ime = QFileInfo(m_izvestaj.ime()).completeBaseName();
        fajl->setText(QDir(Putanje::izvoz()).filePath((ime.isEmpty() ? QStringLiteral("izvestaj") : ime)
                                                      + QStringLiteral(".pdf")));
    }
    if (dijalog.exec() != QDialog::Accepted)
        return;
    m_imeStampaca = stampac->printerName();
    odstampaj(std::move(stampac));
}

void IzvestajPregled::odstampaj(std::shared_ptr<QPrinter> stampac)
{
    const QString poruka = IzvestajRad::nijeOdstampan(m_izvestaj, *stampac);
    if (!IzvestajRad::dug(m_izvestaj)) {
        zavrsiStampu(m_izvestaj.stampaj(*stampac, 1), poruka);
        return;
    }
    ++m_stampa;
    osveziZauzetost();
    QPointer<IzvestajPregled> ja(this);
    IzvestajRad::stampaj(m_izvestaj, std::move(stampac), 1, [ja, poruka](bool uspeh) {
        if (!ja) {
            // The preview and its report are gone: a failure is still told.
            if (!uspeh)
                Poruke::greska(poruka);
            return;
        }
        --ja->m_stampa;
        ja->osveziZauzetost();
        ja->zavrsiStampu(uspeh, poruka);
    });
}

void IzvestajPregled::zavrsiStampu(bool uspeh, const QString& poruka)
{
    if (!uspeh)
        m_izvestaj.prijavi(poruka);
    emit odstampano(uspeh);
}
