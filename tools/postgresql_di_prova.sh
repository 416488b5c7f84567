#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on 127.0.0.1 for the tests and
# prints its connection URI. Usage: postgresql_di_prova.sh avvia|ferma DIR
set -euo pipefail
azione=$1
cartella=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "PostgreSQL non installato" >&2; exit 1; }
# As root the server runs as the postgres user; otherwise as ourselves.
if [ "$(id -u)" -eq 0 ]; then
  utente=postgres
  come=(runuser -u postgres --)
else
  utente=$(id -un)
  come=()
fi
case "$azione" in
  avvia)
    mkdir -p "$cartella"
    chown "$utente" "$cartella"
    "${come[@]}" "$bin/initdb" -D "$cartella/dati" -A trust -U "$utente" -E UTF8 --locale=C.UTF-8 >/dev/null
    # A free port: a few random tries, the server refuses a busy one.
    for _ in 1 2 3 4 5; do
      porta=$(shuf -i 20000-60000 -n 1)
      if "${come[@]}" "$bin/pg_ctl" -D "$cartella/dati" -l "$cartella/server.log" -w -o \
        "-F -p $porta -k $cartella -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null; then
        echo "postgresql://$utente@127.0.0.1:$porta/postgres"
        exit 0
      fi
    done
    echo "PostgreSQL non avviato: vedi $cartella/server.log" >&2
    exit 1
    ;;
  ferma)
    [ -d "$cartella/dati" ] && "${come[@]}" "$bin/pg_ctl" -D "$cartella/dati" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cartella"
    ;;
esac
