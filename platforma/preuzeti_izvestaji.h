#pragma once
// Where the downloads screen puts report templates from the maker's file
// server ("c:\Quelmari\Quelmari" on the path map).  The reports look there
// before their own template folder (Izvestaj::ucitaj), so a downloaded
// template is the one they use.

#include <QString>

namespace Putanje {
QString preuzetiIzvestaji();
} // namespace Putanje
