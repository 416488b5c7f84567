#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on 127.0.0.1 for the tests and
# prints its connection URI. Usage: postgresql_di_prova.sh avvia|ferma DIR
set -euo pipefail
azione=$1
cartella=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "PostgreSQL non installato" >&2; exit 1; }
utente=postgres
case "$azione" in
  avvia)
    mkdir -p "$cartella"
    chown "$utente" "$cartella"
    runuser -u "$utente" -- "$bin/initdb" -D "$cartella/dati" -A trust -U "$utente" -E UTF8 --locale=C.UTF-8 >/dev/null
    porta=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    runuser -u "$utente" -- "$bin/pg_ctl" -D "$cartella/dati" -l "$cartella/server.log" -w -o \
      "-F -p $porta -k $cartella -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null
    echo "postgresql://$utente@127.0.0.1:$porta/postgres"
    ;;
  ferma)
    [ -d "$cartella/dati" ] && runuser -u "$utente" -- "$bin/pg_ctl" -D "$cartella/dati" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cartella"
    ;;
esac
