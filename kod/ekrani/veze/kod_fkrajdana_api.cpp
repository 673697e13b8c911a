/*
 * Connects the end-of-day screen to the takings export screen and to the agency upload. izgradiApi
 * adds the "Pošalji preko api-ja" menu entry and wires the "Upload" button. pripremiApi checks the
 * API setting, refreshes DM, and creates or reuses F_Api; it then passes in the session, a
 * callback that writes the chosen day back, the clamped day and the firm labels. MenuItem18Click
 * then runs the screen modally. OPCIJA37Click reads the agency settings and the business-day
 * window, runs AgencijaPosao::posalji on a separate thread behind a progress dialog, reports the
 * outcome and, unless there was no connection, reloads the day.
 */
#include "kod/ekrani/veze/kod_fkrajdana_api.h"
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "kod/baza/kod_dm.h"
#include "kod/ekrani/veze/kod_f_api.h"
#include "kod/ekrani/kraj_dana/kod_fkrajdana.h"
#include "kod/posao/veze/agencija_posao.h"
#include "kod/posao/veze/api_izvoz_posao.h"
#include "kod/posao/zajednicko/podesavanja.h"
#include "platforma/ekran/poruke.h"
#include "platforma/putanje.h"
#include "platforma/sat.h"

#include <QAction>
#include <QDateEdit>
#include <QEventLoop>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

namespace {
// Receives the technical error text of the upload, which the user does not see.
Q_LOGGING_CATEGORY(lcAgencijaEkran, "quelmari.agencija")
}

void izgradiApi(TFKrajDana* f)
{
    if (auto* meni = f->findChild<QMenu*>(QStringLiteral("PopupMenu1"))) {
        auto* stavka = new QAction(QStringLiteral("Pošalji preko api-ja"), meni);
        stavka->setObjectName(QStringLiteral("MenuItem18"));
        QAction* pre = meni->findChild<QAction*>(QStringLiteral("MenuItem7"));
        // If MenuItem7 is not found, pre is null and insertAction appends the entry at the end of
        // the menu.
        meni->insertAction(pre, stavka);
        QObject::connect(stavka, &QAction::triggered, f, [f] { MenuItem18Click(f); });
    }
    // The manager reaches the upload by its button; its right (DG_UPLOAD)
    // enables it.
    f->OPCIJA37->show();
    QObject::connect(f->OPCIJA37, &QPushButton::clicked, f, [f] { OPCIJA37Click(f); });
}

TF_Api* pripremiApi(TFKrajDana* f)
{
    const QString api = PODESAVANJA().API_I_INFOSYS_POM;
    // Only the first character counts: "0…" shows the no-API message, "1…" continues, and any
    // other value returns nothing without a message.
    if (api.startsWith(QLatin1Char('0'))) {
        Poruke::obavesti(ApiIzvozPosao::PORUKA_NEMA_API, f);
        return nullptr;
    }
    if (!api.startsWith(QLatin1Char('1')) || !DM)
        return nullptr;
    DM->osvezi();
    if (!F_Api) {
        F_Api = new TF_Api(f);
        // Clears the global pointer when the screen is destroyed, so the next call builds a new
        // one.
        QObject::connect(F_Api, &QObject::destroyed, [] { F_Api = nullptr; });
    }
    F_Api->sesija = f->sesija();
    // The export screen's day is copied into both DateEdit1 and DateEdit8 of the end-of-day
    // screen.
    F_Api->promenaDana = [f](const QDate& d) {
        f->DateEdit1->setDate(d);
        f->DateEdit8->setDate(d);
    };
    F_Api->DateEdit1->setMaximumDate(Sat::danas());
    // A day after today is replaced by today, for example tomorrow's date on the end-of-day
    // screen.
    F_Api->DateEdit1->setDate(std::min(f->DateEdit1->date(), Sat::danas()));
    // Runs after the maximum date and the day are set, so it works on the clamped day.
    F_Api->OPCIJA29Click();
    F_Api->Label4->setText(PODESAVANJA().FIRMA_PJ_POM);
    F_Api->Label1->setText(PODESAVANJA().FIRMA_SEDISTE_POM);
    Ekran::citaj(f, [&] { F_Api->Label20->setText(ApiIzvozPosao::emailAgencije(DM->veza())); });
    F_Api->Panel42->hide();
    return F_Api;
}

void MenuItem18Click(TFKrajDana* f)
{
    if (TF_Api* a = pripremiApi(f))
        a->exec();
}

void OPCIJA37Click(TFKrajDana* f)
{
    if (!DM || !Poruke::pitaj(AgencijaPosao::PITANJE, f))
        return;
    QString greska;
    const auto agencija = AgencijaPosao::procitajPostavke(Putanje::iniFajl(), &greska);
    if (!agencija) {
        // A missing result with an empty message stops without any notice.
        if (!greska.isEmpty())
            Poruke::greska(greska, f);
        return;
    }
    // The window is built from DateEdit8 (not DateEdit1) and the working hours; no window means
    // nothing is sent.
    const auto prozor = PoslovniDan::prozor(f->DateEdit8->date(), PODESAVANJA().RADNO_VREME);
    if (!prozor)
        return;

    QProgressDialog dijalog(QStringLiteral("Slanje podataka agenciji ..."), QString(), 0, 100, f);
    dijalog.setObjectName(QStringLiteral("ProgressBar1"));
    dijalog.setWindowModality(Qt::WindowModal);
    dijalog.setMinimumDuration(0);
    dijalog.setValue(0);
    dijalog.show();

    // The connection settings are copied here, so the thread works from its own copy and does not
    // use DM.
    const PostavkeVeze nasa = DM->postavke();
    AgencijaPosao::Ishod ishod;
    // ishod is captured by reference: the thread writes it, and it is read only after wait()
    // below.
    QThread* nit = QThread::create([&ishod, nasa, agencija, prozor, d = &dijalog] {
        ishod = AgencijaPosao::posalji(nasa, *agencija, *prozor, [d](int procenat) {
            // Progress is queued to the dialog's thread, because the callback runs on the worker
            // thread.
            QMetaObject::invokeMethod(d, [d, procenat] { d->setValue(procenat); }, Qt::QueuedConnection);
        });
    });
    // The local loop keeps the progress dialog painting until the thread finishes. wait() then
    // makes sure the thread has fully ended before it is deleted.
    QEventLoop petlja;
    QObject::connect(nit, &QThread::finished, &petlja, &QEventLoop::quit);
    nit->start();
    petlja.exec();
    nit->wait();
    delete nit;
    dijalog.reset();
    dijalog.hide();

    // greska goes only to the log; poruka is what the user sees.
    if (!ishod.greska.isEmpty())
        qCWarning(lcAgencijaEkran) << "upload:" << ishod.greska;
    if (ishod.ok)
        Poruke::obavesti(ishod.poruka, f);
    else
        Poruke::greska(ishod.poruka, f);
    // With no connection, the day is not reloaded.
    if (ishod.bezVeze)
        return;
    DM->osvezi();
    f->OPCIJA29Click();
}
