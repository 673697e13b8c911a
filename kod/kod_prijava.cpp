/*
 * Builds the login window: a large title, a masked password field and a message line stacked
 * vertically, sized 640 by 480. The constructor creates the widgets before FormCreate resets them,
 * and showing the form closes the splash screen.
 */
#include "kod/kod_prijava.h"

#include "kod/kod_splash.h"
#include "kod/kod_fracun.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <sys/resource.h>

TFPrijava* FPrijava = nullptr;

TFPrijava::TFPrijava(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FPrijava"));
    setWindowTitle(QStringLiteral("Quelmari"));
    auto* lay = new QVBoxLayout(this);
    auto* naslov = new QLabel(QStringLiteral("Quelmari"), this);
    naslov->setStyleSheet(QStringLiteral("font: bold 24pt 'Verdana';"));
    lay->addWidget(naslov, 0, Qt::AlignHCenter);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    lay->addWidget(Edit1);
    KOMENTAR = new QLabel(this);
    KOMENTAR->setObjectName(QStringLiteral("KOMENTAR"));
    lay->addWidget(KOMENTAR);
    resize(640, 480);
    // FormCreate clears Edit1 and KOMENTAR, so it can run only after both widgets exist.
    FormCreate();
}

void TFPrijava::FormCreate()
{
    // A till should not stutter behind other programs; best effort only.
    setpriority(PRIO_PROCESS, 0, -5);
    KOMENTAR->clear();
    SERVISPOM = 0;
    Edit1->clear();
}

void TFPrijava::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The splash is closed only when FSplash is set.
    if (FSplash)
        FSplash->close();
}
