// The service screen's schema buttons: the database reset, the schema
// upgrade and the VAT regime switch.

#include "kod/ekrani/kod_fservis.h"

void TFServis::OPCIJA25Click()
{
    // "Brisanje prometa": the database reset (CheckBox1, CheckBox2).
}

void TFServis::OPCIJA59Click()
{
    // "Alter DB": the schema upgrade; its results go to LabelAlter, LabelAlter1, LabelAlter2.
}

void TFServis::SpeedButton1Click()
{
    // "Promeni": the VAT regime switch (RadioGroup2, Label71, Label74).
}
