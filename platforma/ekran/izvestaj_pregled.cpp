#include "platforma/ekran/izvestaj_pregled.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

// The pages one under the other on a grey ground, scaled so that an A4
// page's width fills the view at zoom 1 (a narrower roll keeps its
// proportion).  Only the pages the painted area meets are painted.
class StraneIzvestaja final : public QAbstractScrollArea {
public:
    StraneIzvestaja(Izvestaj::Raspored raspored, QWidget* roditelj)
        : QAbstractScrollArea(roditelj), m_raspored(std::move(raspored)), m_strana(m_raspored.brojStrana())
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

    Izvestaj::Raspored m_raspored;
    int m_strana = 0;
    int m_naslikano = 0;
    double m_uvecanje = 1;
};

IzvestajPregled::IzvestajPregled(Izvestaj& izvestaj, QWidget* roditelj)
    : QDialog(roditelj), m_izvestaj(izvestaj), m_stampac(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("IzvestajPregled"));
    setWindowTitle(QStringLiteral("Pregled - %1").arg(izvestaj.ime()));
    m_stampac->setDocName(izvestaj.ime());
    m_strane = new StraneIzvestaja(izvestaj.rasporedi(*m_stampac), this);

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
    taster(QStringLiteral("Zatvori"), "Zatvori", [this] { reject(); });

    auto* raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(0, 0, 0, 0);
    raspored->setSpacing(0);
    raspored->addWidget(m_alati);
    raspored->addWidget(m_strane, 1);
    m_strane->pomereno = [this] { osveziNatpis(); };
    osveziNatpis();
    resize(1000, 800);
}

IzvestajPregled::~IzvestajPregled()
{
    // The layout paints on the printer until it goes.
    delete m_strane;
}

int IzvestajPregled::brojStrana() const { return m_strane->brojStrana(); }

int IzvestajPregled::naslikanoStrana() const { return m_strane->naslikano(); }

void IzvestajPregled::osveziNatpis()
{
    m_natpis->setText(QStringLiteral("%1 / %2").arg(m_strane->brojStrana() ? m_strane->tekucaStrana() + 1 : 0)
                          .arg(m_strane->brojStrana()));
}

void IzvestajPregled::stampaj()
{
    QPrintDialog dijalog(m_stampac.get(), this);
    if (dijalog.exec() == QDialog::Accepted && !m_izvestaj.stampaj(*m_stampac, 1))
        m_izvestaj.prijavi(QStringLiteral("Izveštaj %1 nije odštampan na štampaču \"%2\".")
                               .arg(m_izvestaj.ime(), m_stampac->printerName()));
}
