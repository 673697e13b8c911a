#pragma once
// The named queries of the data module and the sales screen's own fixed
// queries: text line for line, parameters with their declared types.
//
// Katalog::upit returns a new instance each call, so a line one screen
// replaces stays with that screen's instance.  The texts keep the empty
// lines they were written with, so the lines the screens replace have the
// numbers those screens use (QIzdatiRacun and QIzdatiRacun_WWW line 8,
// QLager line 14, Q_LR_LAger* line 16, QUplate_Gost line 7 of 11,
// QqrGotRac_UK lines 14, 23 and 32, ...).

#include "kod/baza/upit.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>
#include <utility>

namespace Katalog {

// A fresh instance of the named query (name compared without regard to
// case): the text as written, no value set.  Throws std::out_of_range for a
// name that is not in the catalogue.
Upit upit(const QString& ime);
bool postoji(const QString& ime);
// Every name, in catalogue order.
QStringList imena();

// The two halves of the catalogue.
void dodajZajednicke(QVector<Upit>& k);
void dodajPozadinske(QVector<Upit>& k);

namespace detalj {
Upit napravi(const char* ime, std::initializer_list<ParametarUpita> parametri,
             std::initializer_list<const char*> linije);
// The query `izvor`, already in `k`, under another name with the lines
// `izmene` (number, text) replaced.
Upit varijanta(const QVector<Upit>& k, const char* izvor, const char* ime,
               std::initializer_list<std::pair<int, const char*>> izmene);
} // namespace detalj

} // namespace Katalog
