#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
#   tools/prepara.sh programma   what the program needs; builds the programs only
#   tools/prepara.sh tutto       also what the tests need; builds everything
#   tools/prepara.sh pacchetti   what the tests need, and the Italian locale;
#                                builds nothing (for builds in other folders)
# With nothing to do it asks dpkg once and ninja once.
set -euo pipefail
cd "$(dirname "$0")/.."
modo=${1:-tutto}
case "$modo" in
  programma | tutto | pacchetti) ;;
  *) echo "Uso: tools/prepara.sh [programma|tutto|pacchetti]" >&2; exit 2 ;;
esac

pacchetti=(
  g++ cmake ninja-build pkgconf lld
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  zlib1g-dev libzip-dev libdeflate-dev libcurl4-openssl-dev libsodium-dev libicu-dev
  tango-icon-theme
)
if [ "$modo" != programma ]; then
  pacchetti+=(
    libgtest-dev libgmock-dev libhpdf-dev
    qpdf poppler-utils libxml2-utils
    python3-aiosmtpd openssl
    clang libclang-rt-14-dev
    locales xvfb xauth
    postgresql postgresql-contrib postgresql-client
  )
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# sudo starts its command with a clean environment: the variable that keeps
# apt and the packages' scripts from asking questions goes on the command.
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
# The package lists are read again once per run, when an install needs them.
aggiornato=false
aggiorna() { $aggiornato || { apt_get update -qq && aggiornato=true; }; }

# One question to dpkg for every package at once.
installati=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${pacchetti[@]}" 2>/dev/null | awk '$2 == "ii" {print $1}' || true)
mancanti=()
for p in "${pacchetti[@]}"; do
  grep -qx "$p" <<<"$installati" || mancanti+=("$p")
done
if ((${#mancanti[@]})); then
  # A source that cannot be read now leaves the lists already there.
  aggiorna || echo "Aggiornamento degli elenchi dei pacchetti non riuscito: si riprova prima del secondo tentativo." >&2
  # PostgreSQL only serves the tests: without it they run on SQLite alone.
  apt_get install -y --no-install-recommends "${mancanti[@]}" ||
    { aggiorna || true; apt_get install -y --no-install-recommends $(printf '%s\n' "${mancanti[@]}" | grep -v '^postgresql'); } ||
    { echo "Impossibile installare i pacchetti: ${mancanti[*]}" >&2; exit 1; }
fi

if [ "$modo" != programma ]; then
  # Tests run under the Italian locale as well as C.
  if ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    $sudo sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
fi

if [ "$modo" = tutto ]; then
  # The test libraries may have come after an earlier configuration.
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build
elif [ "$modo" = programma ]; then
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target brivanto ZEMOliveUpdate
fi
