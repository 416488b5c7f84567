#!/usr/bin/env bash
# Sets up, builds and starts Brivanto on the data folder ($BRIVANTO_DIR, else ~/Brivanto).
set -euo pipefail
cd "$(dirname "$0")"
tools/prepara.sh programma
exec build/bin/brivanto "$@"
