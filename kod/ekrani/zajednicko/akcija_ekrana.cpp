/*
 * Wraps Baza::akcija and Baza::citaj for screens. Each wrapper runs the work, hands the resulting
 * Ishod to prikazi to show any message over the given widget, and returns whether the work went
 * through.
 */
#include "kod/ekrani/zajednicko/akcija_ekrana.h"

#include "platforma/ekran/poruke.h"

namespace Ekran {

void prikazi(const Baza::Ishod& ishod, QWidget* roditelj)
{
    if (ishod.ok || ishod.poruka.isEmpty())
        return;
    if (ishod.odbijeno)
        Poruke::upozori(ishod.poruka, roditelj);
    else
        Poruke::greska(ishod.poruka, roditelj);
}

bool akcija(const QSqlDatabase& db, const QString& porukaGreske, const std::function<void()>& posao,
            QWidget* roditelj)
{
    const Baza::Ishod i = Baza::akcija(db, porukaGreske, posao);
    prikazi(i, roditelj);
    return i.ok;
}

bool citaj(QWidget* roditelj, const QString& porukaGreske, const std::function<void()>& posao)
{
    const Baza::Ishod i = Baza::citaj(porukaGreske, posao);
    prikazi(i, roditelj);
    return i.ok;
}

bool citaj(QWidget* roditelj, const std::function<void()>& posao)
{
    // Uses Baza::PORUKA_PROMENA as the failure message.
    return citaj(roditelj, Baza::PORUKA_PROMENA, posao);
}

} // namespace Ekran
