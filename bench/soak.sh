#!/usr/bin/env bash
# The long soak: many tills on one database for minutes, then every rule of
# the books checked (tests/tst_soak.cpp).  Runs against the tests' own
# throwaway MariaDB server (BUILD/testdb, loopback only); starts it when it
# is not running and stops it afterwards.
#
#   bench/soak.sh [tst_soak options]
#
# Environment (defaults in brackets):
#   BUILD              build folder [build]
#   QM_SOAK_KASE       tills [10]
#   QM_SOAK_SEKUNDI    seconds of work [300]
#   QM_SOAK_OPERACIJA  most operations per till [1000000]
#   QM_SOAK_STOLOVA    shared tables [tills × 3 / 2, at least 6]
#   QM_SOAK_SEME       seed of the mix [20260509]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
[[ -f "$build/build.ninja" ]] || { echo "no build in $build (run skripte/gradi.sh first)" >&2; exit 2; }
cmake --build "$build" --target tst_soak >/dev/null

testdb="$build/testdb"
if ! skripte/mariadb.sh status "$testdb"; then
  skripte/mariadb.sh fresh "$testdb" qmt >/dev/null
  trap 'skripte/mariadb.sh stop "$testdb" >/dev/null 2>&1 || true' EXIT
fi

export QM_SOAK_KASE=${QM_SOAK_KASE:-10}
export QM_SOAK_SEKUNDI=${QM_SOAK_SEKUNDI:-300}
export QM_SOAK_OPERACIJA=${QM_SOAK_OPERACIJA:-1000000}
export QT_QPA_PLATFORM=offscreen
export QM_TEST_IME=tst_soak
"$build/tests/tst_soak" "$@"
