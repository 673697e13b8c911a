#include "kod/ekrani/sala/kod_fracun_pomoc.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QSystemTrayIcon>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The window on its screen, the tray icon and its menu

QRect TFRacun::dostupno() const
{
    if (m_mesto)
        return *m_mesto;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1600, 877);
}

// The bar's buttons are as wide as their captions need, 132 px where the
// screen has room, in the largest font from 11 pt down that lets the whole
// bar fit (every button shown, the two in one column counted once).
void TFRacun::rasporediKomande()
{
    const QList<QPushButton*> red{OPCIJA14, OPCIJA15, OPCIJA21, OPCIJA17, OPCIJA16,
                                  OPCIJA19, OPCIJA29, OPCIJA32, OPCIJA20};
    const QList<QPushButton*> kolona{OPCIJA33, OPCIJA36};
    const auto* bar = static_cast<QBoxLayout*>(Panel1->layout());
    const QMargins m = bar->contentsMargins();
    const int mesto = dostupno().width() - m.left() - m.right() - bar->spacing() * int(red.size());
    const auto sirina = [](const QFontMetrics& fm, const QPushButton* b) {
        int w = 0;
        for (const QString& linija : b->text().split(u'\n'))
            w = std::max(w, fm.horizontalAdvance(linija));
        return w + 22;
    };
    int tacaka = 8, najmanje = 0;   // when nothing fits: the smallest
    bool stalo = false;
    for (const int pt : {11, 10, 9, 8}) {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSize(pt);
        f.setBold(true);
        const QFontMetrics fm(f);
        for (const int n : {132, 0}) {
            int ukupno = 0;
            for (const QPushButton* b : red)
                ukupno += std::max(n, sirina(fm, b));
            int k = 0;
            for (const QPushButton* b : kolona)
                k = std::max(k, sirina(fm, b));
            if (ukupno + k <= mesto) {
                tacaka = pt;
                najmanje = n;
                stalo = true;
                break;
            }
        }
        if (stalo)
            break;
    }
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(tacaka);
    f.setBold(true);
    const QFontMetrics fm(f);
    const QString stil = QStringLiteral("font: bold %1pt 'Verdana';").arg(tacaka);
    for (QPushButton* b : red) {
        b->setStyleSheet(stil);
        b->setMinimumWidth(std::max(najmanje, sirina(fm, b)));
    }
    for (QPushButton* b : kolona) {
        b->setStyleSheet(stil);
        b->setMinimumWidth(sirina(fm, b));
    }
}

void TFRacun::izgradiMeni()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"));
    const auto stavka = [this](const char* ime, const QString& tekst, void (TFRacun::*rukovalac)()) {
        QAction* a = PopupMenu2->addAction(tekst);
        a->setObjectName(QString::fromLatin1(ime));
        connect(a, &QAction::triggered, this, rukovalac);
        return a;
    };
    MenuItem1 = stavka("MenuItem1", QStringLiteral("Zatvori aplikaciju"), &TFRacun::MenuItem1Click);
    MenuItem2 = stavka("MenuItem2", QStringLiteral("Maximize"), &TFRacun::MenuItem2Click);
    MenuItem3 = stavka("MenuItem3", QStringLiteral("Mminimize"), &TFRacun::MenuItem3Click);
    MenuItem4 = stavka("MenuItem4", QStringLiteral("_____________________"), &TFRacun::MenuItem4Click);

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QIcon ikona = QApplication::windowIcon();
        if (ikona.isNull())
            ikona = style()->standardIcon(QStyle::SP_ComputerIcon);
        TrayIcon1 = new QSystemTrayIcon(ikona, this);
        TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
        TrayIcon1->setToolTip(QStringLiteral("Quelmari"));
        TrayIcon1->setContextMenu(PopupMenu2);
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger)
                TrayIcon1Click();
        });
        TrayIcon1->show();
    }
    // Without a tray the same menu hangs under a button of the header strip.
    MeniDugme->setVisible(!TrayIcon1);
    connect(MeniDugme, &QPushButton::clicked, this, [this] {
        PopupMenu2->popup(MeniDugme->mapToGlobal(QPoint(0, MeniDugme->height())));
    });
}

void TFRacun::TrayIcon1Click()
{
    if (isMinimized())
        showMaximized();
    else
        showMinimized();
}

void TFRacun::MenuItem1Click()
{
    sacuvajBeleske();
    // The mail scripts the reports generated are not left behind.
    for (const char* skripta : {"Py_Prodati_Artikli.py", "Py_Greska_Api.py", "Py_Sifarnik_Artikli.py"})
        QFile::remove(Putanje::mapiraj(QStringLiteral("c:\\Quelmari\\Python\\") + QString::fromLatin1(skripta)));
    if (TrayIcon1)
        TrayIcon1->hide();
    close();
    QCoreApplication::quit();
}

void TFRacun::MenuItem2Click()
{
    showMaximized();
}

void TFRacun::MenuItem3Click()
{
    showMinimized();
}

void TFRacun::MenuItem4Click()
{
    if (m_sesija.administrator())
        pokreniKomandu(PODESAVANJA().DRAVUN_POM);
}
