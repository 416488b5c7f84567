#!/usr/bin/env bash
# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer: a
# build of its own (default folder build-sanitizzatori, beside build, which
# it leaves alone) and the tests that need no PostgreSQL server, under both
# locales as ./test.sh runs them. Too long for every ./test.sh (a second
# whole build): run it by hand, or as a job of its own, before a release and
# after a change of layout of a shared type.
#   tools/sanitizzatori.sh [BUILD FOLDER] [ctest arguments...]
# e.g. tools/sanitizzatori.sh build-san -R Ricevut   (a subset)
# Parallel jobs: BRIVANTO_JOBS (default: the processors). It works in any
# clone or copy of the sources: it installs what is missing and never
# configures nor builds the folder build.
set -euo pipefail
cd "$(dirname "$0")/.."
cartella=${1:-build-sanitizzatori}
[ $# -gt 0 ] && shift
lavori=${BRIVANTO_JOBS:-$(nproc)}

tools/prepara.sh pacchetti >/dev/null

# A folder configured for another copy of the sources cannot be built here.
cache="$cartella/CMakeCache.txt"
if [ -f "$cache" ]; then
  sorgenti=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  if [ -n "$sorgenti" ] && [ "$(realpath "$sorgenti")" != "$(pwd -P)" ]; then
    echo "La cartella $cartella è configurata per i sorgenti di $sorgenti: indicarne un'altra o cancellarla." >&2
    exit 2
  fi
fi

# No fuzz targets and no benchmarks here: the fuzz targets carry their own
# sanitizers, and timing under them says nothing.
opzioni="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$cartella" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$opzioni" -DCMAKE_CXX_FLAGS="$opzioni" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DBRIVANTO_BENCH=OFF -DBRIVANTO_FUZZ=OFF >/dev/null
cmake --build "$cartella" -j "$lavori"

cd "$cartella"
export QT_QPA_PLATFORM=offscreen
# Qt's and the drivers' one-off allocations at exit are not ours: leaks are
# not counted; every other fault ends the test with its report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A program under the sanitizers runs some times slower.
ctest --output-on-failure -j "$lavori" -LE pg --timeout 900 "$@"
