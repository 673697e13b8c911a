/*
 * A dialog for editing a report's template: the source text sits on the left and a print preview
 * on the right, in PDF output format. Each edit restarts a 400 ms single-shot timer. When the
 * timer fires, osvezi hands the text to the shared Izvestaj and prepares it, then either repaints
 * the preview or shows the error label. The preview paints by asking the Izvestaj to print onto
 * the preview's own printer. Saving refreshes first, so the Izvestaj holds the editor's current
 * text before it writes.
 */
#include "platforma/ekran/izvestaj_urednik.h"

#include "platforma/izvestaj.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

IzvestajUrednik::IzvestajUrednik(Izvestaj& izvestaj, QWidget* roditelj)
    : QDialog(roditelj), m_izvestaj(izvestaj), m_stampac(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("IzvestajUrednik"));
    setWindowTitle(QStringLiteral("Dizajn izveštaja - %1").arg(izvestaj.ime()));
    resize(1200, 800);

    m_izvor = new QPlainTextEdit(this);
    m_izvor->setObjectName(QStringLiteral("izvor"));
    m_izvor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_izvor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_izvor->setPlainText(izvestaj.izvor());

    m_stampac->setOutputFormat(QPrinter::PdfFormat);
    m_pregled = new QPrintPreviewWidget(m_stampac, this);
    m_pregled->setObjectName(QStringLiteral("pregled"));
    m_pregled->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The preview repaints through the report itself, so what it shows comes from the last text
    // given to the Izvestaj. osvezi only calls updatePreview after a successful pripremi.
    connect(m_pregled, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { m_izvestaj.stampaj(*p, 1); });

    m_greska = new QLabel(this);
    m_greska->setObjectName(QStringLiteral("greska"));
    m_greska->setWordWrap(true);
    m_greska->setStyleSheet(QStringLiteral("color: #b00000"));
    // The label stays hidden until osvezi reports a failed preparation.
    m_greska->hide();

    auto* desno = new QWidget(this);
    auto* desniRaspored = new QVBoxLayout(desno);
    desniRaspored->setContentsMargins(0, 0, 0, 0);
    desniRaspored->addWidget(m_greska);
    desniRaspored->addWidget(m_pregled, 1);

    auto* razdelnik = new QSplitter(Qt::Horizontal, this);
    razdelnik->addWidget(m_izvor);
    razdelnik->addWidget(desno);
    razdelnik->setSizes({600, 600});

    auto* dugmad = new QDialogButtonBox(this);
    QPushButton* snimiDugme = dugmad->addButton(QStringLiteral("Snimi"), QDialogButtonBox::AcceptRole);
    snimiDugme->setObjectName(QStringLiteral("snimi"));
    QPushButton* zatvori = dugmad->addButton(QStringLiteral("Zatvori"), QDialogButtonBox::RejectRole);
    zatvori->setObjectName(QStringLiteral("zatvori"));
    connect(snimiDugme, &QPushButton::clicked, this, &IzvestajUrednik::snimi);
    connect(zatvori, &QPushButton::clicked, this, &QDialog::reject);

    auto* raspored = new QVBoxLayout(this);
    raspored->addWidget(razdelnik, 1);
    raspored->addWidget(dugmad);

    m_tajmer = new QTimer(this);
    m_tajmer->setSingleShot(true);
    m_tajmer->setInterval(400);
    connect(m_tajmer, &QTimer::timeout, this, &IzvestajUrednik::osvezi);
    // Every keystroke restarts the single-shot timer, so the preview is rebuilt once, 400 ms after
    // the last change. qOverload<> picks the argument-free start(), which keeps the interval set
    // above.
    connect(m_izvor, &QPlainTextEdit::textChanged, m_tajmer, qOverload<>(&QTimer::start));

    // The first preview is built at once from the loaded text, without waiting for an edit.
    osvezi();
}

IzvestajUrednik::~IzvestajUrednik()
{
    // The preview widget paints on the printer until it goes.
    delete m_pregled;
    // QPrinter is not a QObject, so it is not freed with the dialog's children and must be deleted
    // here.
    delete m_stampac;
}

bool IzvestajUrednik::osvezi()
{
    // A refresh forced by a call (for example from snimi) cancels any pending timed one, so the
    // same text is not prepared twice.
    m_tajmer->stop();
    // The edited text replaces the report's source even when it then fails to prepare.
    m_izvestaj.postaviIzvor(m_izvor->toPlainText());
    QString greska;
    const bool ok = m_izvestaj.pripremi(&greska);
    m_greska->setText(greska);
    m_greska->setVisible(!ok);
    if (ok)
        m_pregled->updatePreview();
    return ok;
}

bool IzvestajUrednik::snimi()
{
    // The save goes through whatever text is in the editor now, even if the timer has not fired
    // yet; osvezi's result is not used, only the write's.
    osvezi();
    return m_izvestaj.snimi();
}
