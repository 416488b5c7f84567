#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every database test runs on
# SQLite and, when PostgreSQL is installed, again on a throw-away server.
set -euo pipefail
cd "$(dirname "$0")"
tools/prepara.sh tutto
radice=$(pwd)
cd build
export QT_QPA_PLATFORM=offscreen
cartella=$(mktemp -d /tmp/brivanto-pg.XXXXXX)
chmod 755 "$cartella"
if BRIVANTO_TEST_PG=$("$radice/tools/postgresql_di_prova.sh" avvia "$cartella/pg"); then
  trap '"$radice/tools/postgresql_di_prova.sh" ferma "$cartella/pg"; rm -rf "$cartella"' EXIT
  export BRIVANTO_TEST_PG
  ctest --output-on-failure -j "$(nproc)" "$@"
else
  rm -rf "$cartella"
  echo "PostgreSQL non disponibile: i test su PostgreSQL sono saltati."
  ctest --output-on-failure -j "$(nproc)" -LE pg "$@"
fi
