#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Both run.sh and test.sh call it; with nothing to do it only asks ninja.
set -euo pipefail
cd "$(dirname "$0")/.."

pacchetti=(
  g++ cmake ninja-build pkgconf
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libhpdf-dev
  qpdf poppler-utils
  clang libclang-rt-14-dev
  locales xvfb xauth
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
if ((${#mancanti[@]})); then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${mancanti[@]}"
fi

# The database tests also run on PostgreSQL when its server can be had.
if ! dpkg-query -W -f='${Status}' postgresql 2>/dev/null | grep -q "install ok installed"; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends postgresql postgresql-contrib ||
    echo "PostgreSQL non installabile: i test su PostgreSQL saranno saltati."
fi

# Tests run under the Italian locale as well as C.
if ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
  $sudo sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi

[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build
