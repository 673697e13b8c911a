/*
 * Places the bill screen on its display and gives it the application menu, shown either from a
 * system-tray icon or, where no tray exists, under the header strip's menu button. dostupno
 * supplies the usable rectangle: the override in m_mesto first, then the window's screen or the
 * primary one. rasporediKomande lays out the command strip to that width. izgradiMeni builds
 * PopupMenu2 and must run before the tray or the header button can show it; its items quit,
 * maximize, minimize or run the administrator command.
 */
#include "kod/ekrani/sala/kod_fracun_pomoc.h"

#include <QApplication>
#include <QFile>
#include <QSystemTrayIcon>

using namespace FRacunPomoc;

// ---------------------------------------------------------------------------
// The window on its screen, the tray icon and its menu

QRect TFRacun::dostupno() const
{
    if (m_mesto)
        return *m_mesto;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no override and no screen at all, a fixed rectangle is returned.
    return s ? s->availableGeometry() : QRect(0, 0, 1600, 877);
}

void TFRacun::rasporediKomande()
{
    Panel1->rasporedi(dostupno().width());
}

void TFRacun::izgradiMeni()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Items a finger's height, as every key.
    PopupMenu2->setStyleSheet(QStringLiteral("QMenu { font: 14pt 'Verdana'; padding: 8px; }"
                                             "QMenu::item { padding: 10px 24px; }"));
    // Each item gets an object name, and its triggered signal goes straight to the given member
    // function.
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
        // The tray icon needs an image, so the style's computer icon is used when the application
        // has no window icon.
        if (ikona.isNull())
            ikona = style()->standardIcon(QStyle::SP_ComputerIcon);
        TrayIcon1 = new QSystemTrayIcon(ikona, this);
        TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
        TrayIcon1->setToolTip(QStringLiteral("Quelmari"));
        TrayIcon1->setContextMenu(PopupMenu2);
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // Only a plain click toggles the window; the right-click menu comes from
            // setContextMenu.
            if (r == QSystemTrayIcon::Trigger)
                TrayIcon1Click();
        });
        TrayIcon1->show();
    }
    // Without a tray the same menu hangs under a button of the header strip.
    QPushButton* meni = Panel24->MeniDugme;
    // TrayIcon1 is still null here when no tray is available, and only then is the header button
    // shown.
    meni->setVisible(!TrayIcon1);
    connect(Panel24, &Zaglavlje::meni, this, [this, meni] {
        PopupMenu2->popup(meni->mapToGlobal(QPoint(0, meni->height())));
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
    // The notes are saved and the scripts removed before the window closes and the event loop is
    // told to quit.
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
    // Only an administrator runs the command named in the DRAVUN_POM setting; for anyone else the
    // item does nothing.
    if (m_sesija.administrator())
        pokreniKomandu(PODESAVANJA().DRAVUN_POM);
}
