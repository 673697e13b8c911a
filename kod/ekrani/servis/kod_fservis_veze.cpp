// The service screen's schema buttons: the database reset, the schema
// upgrade and the VAT regime switch.

#include "kod/ekrani/servis/kod_fservis.h"
#include "kod/ekrani/servis/kod_fservis_baza.h"

#include "kod/baza/kod_dm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>

void TFServis::OPCIJA25Click()
{
    // "Brisanje prometa": the turnover, with the articles (CheckBox1) and
    // the partners (CheckBox2); the bank accounts are shown again after.
    ServisBaza::brisanjePrometa(this, DM->veza(), CheckBox1->isChecked(), CheckBox2->isChecked());
    ucitajRacune();
}

void TFServis::OPCIJA59Click()
{
    ServisBaza::alterDB(this, DM->veza(), alterLabele);
}

void TFServis::SpeedButton1Click()
{
    // "Promeni": to the regime RadioGroup2 shows; the status line and the
    // cover panel's copy follow the stored regime.
    QLabel stanje;
    ServisBaza::promeniPdv(this, DM->veza(), RadioGroup2->grupa()->checkedId() == 0, &stanje);
    if (!stanje.text().isEmpty()) {
        const QString tekst = QStringLiteral("Korisnik %1 u sistemu PDV-a").arg(stanje.text());
        Label71->setText(tekst);
        Label74->setText(tekst);
        RadioGroup2->izaberi(stanje.text() == QStringLiteral("jeste") ? 0 : 1);
    }
}
