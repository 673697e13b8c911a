#!/usr/bin/env bash
# A stand-in for the fiscal device's gateway program, for the demo house only
# (no device is attached there).  A real gateway takes every file the till
# delivers out of its folder and hands it to the device; this one moves each
# file into a dated archive folder beside the gateway folder, so the till
# keeps selling (a delivery never replaces a file still in the folder, and
# the Z report starts the file numbers again) and anyone can read what the
# device would have received:
#
#   <gateway folder>_arhiva/<YYYY-MM-DD>/<file name>
#
# A name already archived that day (the numbers start again after a Z report)
# is kept as <name>-2<extension>, -3 and so on.  Temporary files the till is
# still writing (".~" in the name) are left alone.  Never part of the
# program: ./run starts it with the private database server and
# ./run --stop stops it.
#
#   prolaz.sh start FOLDER    watch FOLDER in the background (once per folder)
#   prolaz.sh stop FOLDER     stop the watcher of FOLDER
#   prolaz.sh jednom FOLDER   move what is in FOLDER now, once
set -euo pipefail

cmd=${1:-}; folder=${2:-}
[[ -n "$cmd" && -n "$folder" ]] || { echo "usage: $0 start|stop|jednom FOLDER" >&2; exit 2; }
folder=${folder%/}
arhiva="${folder}_arhiva"
pidf="$arhiva/prolaz.pid"

premesti() {  # every finished file in the folder, into today's archive folder
  local f ime dan cilj osnova nastavak n
  for f in "$folder"/*; do
    [[ -f "$f" ]] || continue
    ime=${f##*/}
    [[ "$ime" == *.~* ]] && continue
    [[ "$ime" == quelmari.kasa ]] && continue   # the till's claim on the folder, no device file
    dan="$arhiva/$(date +%F)"
    mkdir -p "$dan"
    cilj="$dan/$ime"
    if [[ -e "$cilj" ]]; then
      if [[ "$ime" == *.* ]]; then osnova=${ime%.*}; nastavak=".${ime##*.}"; else osnova=$ime; nastavak=; fi
      n=2
      while [[ -e "$dan/$osnova-$n$nastavak" ]]; do n=$((n + 1)); done
      cilj="$dan/$osnova-$n$nastavak"
    fi
    mv -n -- "$f" "$cilj" || true
  done
}

radi() {
  local pid
  pid=$(cat "$pidf" 2>/dev/null) || return 1
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null
}

case "$cmd" in
jednom)
  mkdir -p "$folder"
  premesti ;;
petlja)
  trap 'exit 0' TERM INT
  while [[ -d "$folder" ]]; do
    premesti
    sleep 0.2
  done ;;
start)
  mkdir -p "$folder" "$arhiva"
  folder=$(cd "$folder" && pwd)
  arhiva="${folder}_arhiva"; pidf="$arhiva/prolaz.pid"
  if radi; then exit 0; fi
  setsid "$0" petlja "$folder" </dev/null >/dev/null 2>&1 &
  echo $! >"$pidf"
  ;;
stop)
  if radi; then
    pid=$(cat "$pidf")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$pidf" ;;
*)
  echo "usage: $0 start|stop|jednom FOLDER" >&2; exit 2 ;;
esac
