#!/usr/bin/env bash
# The work library shows nothing: no file under its folders includes a
# Widgets or PrintSupport header, names a widget or a message box, or
# reaches into the screens' folders.  Run by ctest (test "slojevi").
set -uo pipefail
cd "$(dirname "$0")/.."
nadjeno=$(grep -rnE '#include *[<"](QtWidgets|QtPrintSupport|Q(Widget|Dialog|MessageBox|Application|Printer|PrintPreview[A-Za-z]*|PrinterInfo|LineEdit|Label|PushButton|TableView|Menu)\b)|#include *"(kod/ekrani|platforma/ekran)/|\bQWidget\b|\bQMessageBox\b|\bQPrinter\b|\bPoruke::' \
  kod/baza kod/posao kod/uredjaj platforma/*.h platforma/*.cpp)
if [[ -n "$nadjeno" ]]; then
  echo "Work code that reaches for widgets or screens:"
  echo "$nadjeno"
  exit 1
fi
echo "work folders are free of widgets"
