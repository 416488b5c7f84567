#!/usr/bin/env bash
# A fuzz test of the suite run by hand for as long as asked, from a random
# seed: the same seeds, target and checks as the test, but each run tries
# other inputs. What fails is kept in the test's work folder (build/tests/…/
# NAME), which the next run of the test empties.
#   tools/fuzz_a_lungo.sh NAME [SECONDS]      e.g. tools/fuzz_a_lungo.sh fuzz_eps 3600
# NAME is a fuzz test of ctest (ctest -N -R fuzz lists them); SECONDS are 600
# unless given. The build folder is build, or BRIVANTO_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "uso: tools/fuzz_a_lungo.sh NOME [SECONDI]" >&2; exit 2; }
nome=$1 secondi=${2:-600}
cartella=${BRIVANTO_BUILD:-build}
cmake --build "$cartella" --target "$nome" >/dev/null
mapfile -t comando < <(ctest --test-dir "$cartella" -R "^$nome\$" --show-only=json-v1 |
  python3 -c 'import json, sys; [print(c) for t in json.load(sys.stdin)["tests"] for c in t["command"]]')
[ ${#comando[@]} -gt 0 ] || { echo "nessun test $nome" >&2; exit 2; }
QT_QPA_PLATFORM=offscreen FUZZ_SECONDI=$secondi "${comando[@]}"
