#include "kod/ekrani/sala/kod_fkolicina.h"

#include "kod/posao/zajednicko/granice.h"
#include "kod/posao/sala/unos_posao.h"
#include "platforma/ekran/poruke.h"

#include <QLineEdit>
#include <QPushButton>

TFKolicina* FKolicina = nullptr;

TFKolicina::TFKolicina(QWidget* parent)
    : DijalogBroja(QStringLiteral("FKolicina"), QSize(435, 540), QStringLiteral("1"), true, 80, parent)
{
    connect(GradBtn9, &QPushButton::clicked, this, &TFKolicina::GradBtn9Click);
}

TFKolicina* TFKolicina::instanca()
{
    if (!FKolicina)
        FKolicina = new TFKolicina;
    return FKolicina;
}

QString TFKolicina::kolicina(const QString& uneto)
{
    // Nothing or a spelling of zero ("0", ".", "0.00") is one; anything
    // else, a malformed text ("..", "1.2.3") too, goes to the bounds check
    // as typed.
    const QString t = uneto.trimmed();
    if (t.count(QLatin1Char('.')) > 1)
        return uneto;
    for (const QChar c : t)
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            return uneto;
    return QStringLiteral("1");
}

void TFKolicina::GradBtn9Click()
{
    const QString k = kolicina(Edit1->text());
    // Out of bounds: said here, and the dialog stays open with the text.
    if (const QString g = Granice::kolicina(UnosPosao::kolicina(k)); !g.isEmpty()) {
        Poruke::upozori(g, this);
        return;
    }
    m_kolicina = k;
    emit kolicinaPostavljena(m_kolicina);
    done(QDialog::Accepted);
}
