#pragma once
// A new article made as each screen that makes one makes it (the article
// editor, the picker's new article, the recipes' raw material), for the
// tests of the VAT rate a new article takes.

#include <QSqlDatabase>
#include <QString>

namespace TestArtikal {

// A new article named `naziv` made through the screen `ekran` ("editor",
// "picker", otherwise the raw material), and its rate and tariff as
// "PDV/Tarifa"; the work's message when it refused it.
QString novi(const QSqlDatabase& db, const QString& ekran, const QString& naziv);

} // namespace TestArtikal
