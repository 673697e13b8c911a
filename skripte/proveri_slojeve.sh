#!/usr/bin/env bash
# The layers stay apart.  Run by ctest (test "slojevi").
#  - The work library shows nothing: no file under its folders includes a
#    Widgets or PrintSupport header, names a widget or a message box, or
#    reaches into the screens' folders.
#  - No include climbs folders ("../"): every include names its file from
#    the source root, so a reach into a screen folder is visible above.
#  - Inside the work library a lower folder never includes a higher one:
#    platforma < kod/baza < kod/uredjaj < kod/posao.  What a lower folder
#    needs from above is passed down (a value, a callback).
#  - Screens catch no database errors by hand: their reads go through
#    Ekran::citaj / Baza::citaj and their writes through Ekran::akcija,
#    which log the failure and show the one message.
#  - Every source file is listed in its own folder's CMakeLists.txt, into
#    the library of its layer: work folders into quelmari_posao, screen
#    folders into quelmari.
set -uo pipefail
cd "$(dirname "$0")/.."
greske=0

POSAO=(platforma kod/baza kod/uredjaj kod/posao)
EKRANI=(platforma/ekran kod/ekrani)

nadjeno=$(grep -rnE '#include *[<"](QtWidgets|QtPrintSupport|Q(Widget|Dialog|MessageBox|Application|Printer|PrintPreview[A-Za-z]*|PrinterInfo|LineEdit|Label|PushButton|TableView|Menu)\b)|#include *"(kod/ekrani|platforma/ekran)/|\bQWidget\b|\bQMessageBox\b|\bQPrinter\b|\bPoruke::' \
  --include='*.h' --include='*.cpp' --exclude-dir=ekran "${POSAO[@]}")
if [[ -n "$nadjeno" ]]; then
  echo "Work code that reaches for widgets or screens:"
  echo "$nadjeno"
  greske=1
fi

nadjeno=$(grep -rnE '#include *"[^"]*\.\./' --include='*.h' --include='*.cpp' kod platforma tests bench)
if [[ -n "$nadjeno" ]]; then
  echo "Includes that climb folders (name the file from the source root):"
  echo "$nadjeno"
  greske=1
fi

# folder (its own screens' folder aside) -> the folders above it
nadjeno=$(
  grep -rnE '#include *"kod/' --include='*.h' --include='*.cpp' --exclude-dir=ekran platforma
  grep -rnE '#include *"kod/(uredjaj|posao|ekrani)/' --include='*.h' --include='*.cpp' kod/baza
  grep -rnE '#include *"kod/(posao|ekrani)/' --include='*.h' --include='*.cpp' kod/uredjaj
)
if [[ -n "$nadjeno" ]]; then
  echo "Includes that climb a layer (platforma < kod/baza < kod/uredjaj < kod/posao; pass what is needed down):"
  echo "$nadjeno"
  greske=1
fi

nadjeno=$(grep -rnE '\bcatch *\(' --include='*.h' --include='*.cpp' kod/ekrani)
if [[ -n "$nadjeno" ]]; then
  echo "Screens that catch errors by hand (read through Ekran::citaj, write through Ekran::akcija):"
  echo "$nadjeno"
  greske=1
fi

# folder -> library its CMakeLists.txt must list into
proveri_folder() {
  local folder=$1 biblioteka=$2 cm=$1/CMakeLists.txt f
  if [[ ! -f $cm ]]; then echo "$folder: no CMakeLists.txt"; greske=1; return; fi
  if grep -qE 'target_sources\(' "$cm" && ! grep -qE "target_sources\($biblioteka " "$cm"; then
    echo "$cm: lists its files into another library than $biblioteka"; greske=1
  fi
  if grep -E 'target_sources\(' "$cm" | grep -qvE "target_sources\($biblioteka "; then
    echo "$cm: lists files into another library than $biblioteka"; greske=1
  fi
  for f in "$folder"/*.cpp "$folder"/*.h; do
    [[ -e $f ]] || continue
    if ! grep -qE "^[[:space:]]*$(basename "$f")[[:space:]]*$" "$cm"; then
      echo "$f: not listed in $cm"; greske=1
    fi
  done
}
for koren in "${POSAO[@]}"; do
  while IFS= read -r folder; do
    [[ $folder == platforma/ekran* ]] && continue
    proveri_folder "$folder" quelmari_posao
  done < <(find "$koren" -type d)
done
for koren in "${EKRANI[@]}"; do
  while IFS= read -r folder; do proveri_folder "$folder" quelmari; done < <(find "$koren" -type d)
done

[[ $greske == 0 ]] && echo "layers hold: work folders are free of widgets, no include climbs a layer, includes name files from the root, screens catch nothing by hand, every file is listed in its layer"
exit $greske
