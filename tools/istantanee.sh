#!/usr/bin/env bash
# Draws every built form with the demo data to PNG files:
#   tools/istantanee.sh [cartella immagini] [cartella dati]
# Without a data folder, a new demo one is made in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/prepara.sh tutto >/dev/null
immagini=${1:-istantanee}
dati=${2:-}
if [ -z "$dati" ]; then
  dati=$(mktemp -d /tmp/brivanto-demo.XXXXXX)
  build/bin/genera_dati_demo "$dati"
fi
QT_QPA_PLATFORM=offscreen build/bin/istantanee "$dati" "$immagini"
