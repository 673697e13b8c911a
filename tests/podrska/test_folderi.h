#pragma once
// This clone's folders and files, for the tests that read golden files and
// templates or start the program.  Only podrska/testbaza.cpp compiles with
// them (its generated header names absolute folders), so every other test
// compiles the same in any clone and a second clone reuses the compiler
// cache.

#include <QString>

namespace TestBaza {

QString izvor(const QString& put = {});  // tests/ + put
QString lotvar();                        // the built program
QString folderServera();                 // the fixture's server folder

} // namespace TestBaza
