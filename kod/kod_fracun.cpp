#include "kod/kod_fracun.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int SERVISPOM = 0;
TFRacun* FRacun = nullptr;

TFRacun::TFRacun(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRacun"));
    setWindowTitle(QStringLiteral("Quelmari"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Quelmari"), this));
}

void TFRacun::pokreni(const Sesija& sesija)
{
    m_sesija = sesija;
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
}
