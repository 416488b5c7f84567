#!/usr/bin/env bash
# Draws every built form with the demo data to PNG files:
#   tools/istantanee.sh [cartella immagini] [cartella dati]
#   tools/istantanee.sh --guida [cartella immagini] [cartella dati]
# Without a data folder, a new demo one is made in a temporary folder.
# ISTANTANEE_PUNTI=11 draws the forms with an 11-point desktop font.
# BRIVANTO_SCHERMO=1280x800 draws them on a screen of that size (1366x768
# unless told).
# With --guida the pictures docs/guida.md shows are also written, shrunk,
# into docs/immagini/ (the list below), so the guide keeps up with the forms.
set -euo pipefail
cd "$(dirname "$0")/.."
guida=false
if [ "${1:-}" = --guida ]; then
  guida=true
  shift
fi
# Only the drawing tool is built: the whole build is the test command's job.
tools/prepara.sh pacchetti >/dev/null
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target strumenti >/dev/null
immagini=${1:-istantanee}
dati=${2:-}
if [ -z "$dati" ]; then
  dati=$(mktemp -d /tmp/brivanto-demo.XXXXXX)
  build/bin/genera_dati_demo "$dati"
fi
QT_QPA_PLATFORM=offscreen build/bin/istantanee "$dati" "$immagini"
if $guida; then
  figure=(frmMainNEW frmCentri frmContiCorrenti frmDip_0 frmDip_1 frmPresenze frmRicevuteNEW frmReports_SEPA
          frmCertificazioni frmLibroUnico)
  rm -f docs/immagini/*.png
  QT_QPA_PLATFORM=offscreen build/bin/istantanee --riduci "$immagini" docs/immagini "${figure[@]}"
fi
