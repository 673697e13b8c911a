#!/usr/bin/env bash
# Private MariaDB server for one data folder.
#
#   mariadb.sh start DIR [DBNAME]   initialise DIR when new, start the server,
#                                   create the program's account, print its ini lines
#   mariadb.sh fresh DIR [DBNAME]   the same on a wiped DIR (test servers); the
#                                   account may also write files through the
#                                   server (FILE), into DIR/fajlovi only
#   mariadb.sh stop DIR             stop the server started in DIR
#   mariadb.sh status DIR           exit 0 when the server in DIR answers
#
# The server listens on 127.0.0.1 on a free port (kept in DIR/port for the
# next start) and on DIR/mysqld.sock.  The program's account and its
# generated password are kept in DIR/konto (mode 0600).
set -euo pipefail

cmd=${1:-}; dir=${2:-}
[[ -n "$cmd" && -n "$dir" ]] || { echo "usage: $0 start|stop|status DIR" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
sock="$dir/mysqld.sock"
pidf="$dir/mysqld.pid"
data="$dir/data"

find_bin() {
  for b in "$@"; do
    if command -v "$b" >/dev/null 2>&1; then command -v "$b"; return 0; fi
    for d in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do
      [[ -x "$d/$b" ]] && { echo "$d/$b"; return 0; }
    done
  done
  return 1
}

klijent() { "$(find_bin mariadb mysql)" --no-defaults --protocol=socket --socket="$sock" -uroot "$@"; }

radi() {
  [[ -S "$sock" ]] || return 1
  "$(find_bin mariadb-admin mysqladmin)" --no-defaults --protocol=socket --socket="$sock" -uroot \
    --connect-timeout=2 ping >/dev/null 2>&1
}

slobodan_port() {
  local p
  for p in $(seq "$1" $(( $1 + 400 ))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

case "$cmd" in
fresh)
  # a throwaway server: whatever ran in DIR before is stopped and wiped
  "$0" stop "$dir" || true
  rm -rf "$data" "$dir/konto" "$dir/port"
  "$0" start "$dir" "${3:-lotvar}"
  # The tests compare the program's CSV with the server's own INTO OUTFILE;
  # the server writes only into DIR/fajlovi (--secure-file-priv).  Never for
  # a server the program runs on.
  user=$(sed -n 1p "$dir/konto")
  klijent <<SQL
GRANT FILE ON *.* TO '$user'@'127.0.0.1';
GRANT FILE ON *.* TO '$user'@'localhost';
SQL
  ;;
status)
  radi ;;
stop)
  if radi; then
    "$(find_bin mariadb-admin mysqladmin)" --no-defaults --protocol=socket --socket="$sock" -uroot shutdown || true
  fi
  if [[ -f "$pidf" ]]; then
    pid=$(cat "$pidf" 2>/dev/null || true)
    for _ in $(seq 1 100); do
      [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  ;;
start)
  dbname=${3:-lotvar}
  if ! radi; then
    if [[ ! -d "$data/mysql" ]]; then
      rm -rf "$data"; mkdir -p "$data" "$dir/tmp"
      TMPDIR="$dir/tmp" "$(find_bin mariadb-install-db mysql_install_db)" --no-defaults --user="$(id -un)" \
        --datadir="$data" --auth-root-authentication-method=socket \
        --lower-case-table-names="${QM_LOWER_CASE:-1}" --skip-test-db >"$dir/install.log" 2>&1 \
        || { cat "$dir/install.log" >&2; exit 1; }
    fi
    port=$(cat "$dir/port" 2>/dev/null || true)
    if [[ -z "$port" ]] || (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      base=$(( 13306 + ( $(echo "$dir" | cksum | cut -d' ' -f1) % 20000 ) ))
      port=$(slobodan_port "$base")
    fi
    echo "$port" >"$dir/port"
    rm -f "$sock"
    mkdir -p "$dir/tmp"   # its own: a server starting on a shared /tmp deletes the others' #sql files
    mkdir -p "$dir/fajlovi"   # the only folder the server reads or writes files in
    "$(find_bin mariadbd mysqld)" --no-defaults --user="$(id -un)" --datadir="$data" --tmpdir="$dir/tmp" \
      --secure-file-priv="$dir/fajlovi" \
      --socket="$sock" --pid-file="$pidf" --port="$port" --bind-address=127.0.0.1 \
      --lower-case-table-names="${QM_LOWER_CASE:-1}" --character-set-server=utf8mb4 \
      --collation-server=utf8mb4_unicode_ci --innodb-buffer-pool-size=64M \
      --innodb-log-file-size=48M --innodb-flush-log-at-trx-commit=2 \
      --skip-log-bin --max-connections=300 --log-error="$dir/mysqld.err" \
      >/dev/null 2>&1 &
    for _ in $(seq 1 300); do radi && break; sleep 0.1; done
    radi || { echo "MariaDB did not start in $dir:" >&2; tail -20 "$dir/mysqld.err" >&2; exit 1; }
  fi
  port=$(cat "$dir/port")
  if [[ ! -s "$dir/konto" ]]; then
    umask 077
    pass=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 || true)
    printf 'quelmari\n%s\n' "$pass" >"$dir/konto"
  fi
  user=$(sed -n 1p "$dir/konto"); pass=$(sed -n 2p "$dir/konto")
  klijent <<SQL
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$pass';
CREATE USER IF NOT EXISTS '$user'@'localhost' IDENTIFIED BY '$pass';
ALTER USER '$user'@'127.0.0.1' IDENTIFIED BY '$pass';
ALTER USER '$user'@'localhost' IDENTIFIED BY '$pass';
CREATE DATABASE IF NOT EXISTS \`$dbname\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
GRANT ALL PRIVILEGES ON \`$dbname\`.* TO '$user'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`$dbname\`.* TO '$user'@'localhost';
GRANT ALL PRIVILEGES ON \`${dbname}\\_%\`.* TO '$user'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`${dbname}\\_%\`.* TO '$user'@'localhost';
SQL
  ;;
*)
  echo "usage: $0 start|stop|status DIR" >&2; exit 2 ;;
esac
