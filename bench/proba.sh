#!/usr/bin/env bash
# One run of a benchmark on a tiny house against a running test server, so
# that a benchmark that no longer runs is found by the test suite.  Its
# figures are not judged: only its exit status counts.
#
#   bench/proba.sh SERVER_DIR NAME PROGRAM ARGS...
#
# SERVER_DIR is a folder of skripte/mariadb.sh (its port and account); the
# benchmark gets a settings file naming a fresh database "qmt_bench_NAME"
# there (the account's own prefix), in a folder of its own; "@FOLDER@" in
# ARGS stands for that folder.  The database and the folder are removed
# afterwards.
set -euo pipefail

server=${1:?SERVER_DIR}; ime=${2:?NAME}; program=${3:?PROGRAM}
shift 3
port=$(cat "$server/port")
{ read -r korisnik; read -r lozinka; } < "$server/konto"
baza="qmt_bench_$ime"
folder=$(mktemp -d)

sql() {
  MYSQL_PWD="$lozinka" "$(command -v mariadb || command -v mysql)" --no-defaults --protocol=tcp \
    -h127.0.0.1 -P"$port" -u"$korisnik" -e "$1"
}
ocisti() {
  sql "DROP DATABASE IF EXISTS \`$baza\`" || true
  rm -rf "$folder"
}
trap ocisti EXIT

sql "DROP DATABASE IF EXISTS \`$baza\`; CREATE DATABASE \`$baza\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
printf '[hostpc]\r\ntxt=127.0.0.1\r\n[portpc]\r\ntxt=%s\r\n[IME_BAZE]\r\ntxt=%s\r\n[dbuser]\r\ntxt=%s\r\n[dbpass]\r\ntxt=%s\r\n[BrojKase]\r\ntxt=1\r\n[TipKase]\r\ntxt=2\r\n[IDEMINUS]\r\ntxt=1\r\n[ISTI_KONOBAR]\r\ntxt=1\r\n[NaplataLounge]\r\ntxt=0\r\n[COMMAND_BAR]\r\ntxt=0\r\n[NE_FIS_ISEC]\r\nrbr=0\r\n[FAJL_SERVER]\r\ntxt=http://127.0.0.1:9\r\n' \
  "$port" "$baza" "$korisnik" "$lozinka" > "$folder/Lotvar.ini"
chmod 600 "$folder/Lotvar.ini"

argumenti=()
for a in "$@"; do
  argumenti+=("${a//@FOLDER@/$folder}")
done
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" "${argumenti[@]}"
