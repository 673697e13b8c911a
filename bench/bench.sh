#!/usr/bin/env bash
# The till's benchmarks on generated houses of three ages (empty, one year,
# three years), each in a fresh database of a private MariaDB server of its
# own (BUILD/benchdb, loopback only), which is stopped afterwards.
#
#   bench/bench.sh [years...]      default: 0 1 3 izvestaji izvestaji3 izdati3
#
# "izdati3" is "Izdati računi"'s orders and searches on three years
# (bench_izdati; "izdati1" one year).
# "izvestaji" is the back office's views and reports on a generated year,
# "izvestaji3" the same on three years (bench_izvestaji, each in a database
# of its own).
#
# Environment: BUILD build folder [build], QM_BENCH_PUTA runs per action [200],
# QM_BENCH_BAFER the server's buffer pool in bytes while it runs [2 GiB],
# QM_BENCH_PUTA_IZV runs per report [20], QM_BENCH_PUTA_IZD runs per order and search of "Izdati računi" [20], QM_BENCH_PLAN=1 prints the plans of
# the reports' queries, QM_BENCH_SAMO=text measures only the reports whose
# name contains the text, QM_BENCH_RACUNA bills a year of the back office's
# house [300000].
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
[[ -f "$build/build.ninja" ]] || { echo "no build in $build (run skripte/gradi.sh first)" >&2; exit 2; }
cmake --build "$build" --target bench_prodaja bench_izvestaji bench_izdati >/dev/null

dir="$build/benchdb"
skripte/mariadb.sh fresh "$dir" qmb >/dev/null
trap 'skripte/mariadb.sh stop "$dir" >/dev/null 2>&1 || true' EXIT
# The older houses are millions of rows: room to load them in memory and
# in the redo log (the server's defaults suit the tests' small databases).
"$(command -v mariadb || command -v mysql)" --no-defaults --protocol=socket --socket="$dir/mysqld.sock" -uroot \
  -e "SET GLOBAL innodb_buffer_pool_size = ${QM_BENCH_BAFER:-2147483648}; SET GLOBAL innodb_log_file_size = 1073741824"
port=$(cat "$dir/port")
{ read -r korisnik; read -r lozinka; } < "$dir/konto"

godine=("$@")
[[ ${#godine[@]} -gt 0 ]] || godine=(0 1 3 izvestaji izvestaji3 izdati3)
for g in "${godine[@]}"; do
  folder="$dir/kasa_$g"
  mkdir -p "$folder"
  printf '[hostpc]\r\ntxt=127.0.0.1\r\n[portpc]\r\ntxt=%s\r\n[IME_BAZE]\r\ntxt=qmb_%s\r\n[dbuser]\r\ntxt=%s\r\n[dbpass]\r\ntxt=%s\r\n[BrojKase]\r\ntxt=1\r\n[TipKase]\r\ntxt=2\r\n[IDEMINUS]\r\ntxt=1\r\n[ISTI_KONOBAR]\r\ntxt=1\r\n[NaplataLounge]\r\ntxt=0\r\n[COMMAND_BAR]\r\ntxt=0\r\n[NE_FIS_ISEC]\r\nrbr=0\r\n[FAJL_SERVER]\r\ntxt=http://127.0.0.1:9\r\n' \
    "$port" "$g" "$korisnik" "$lozinka" > "$folder/Lotvar.ini"
  chmod 600 "$folder/Lotvar.ini"
  if [[ $g == izdati* ]]; then
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_izdati" "$folder" "${g#izdati}" "${QM_BENCH_PUTA_IZD:-20}"
    continue
  fi
  if [[ $g == izvestaji* ]]; then
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_izvestaji" "$folder" "${QM_BENCH_PUTA_IZV:-20}" "${g#izvestaji}" ${QM_BENCH_PLAN:+--explain}
    continue
  fi
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_prodaja" "$folder" "$g" "${QM_BENCH_PUTA:-200}"
done
