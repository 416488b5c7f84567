#!/usr/bin/env bash
# Seeds a reader's fuzz target with its family's seeds and runs it on a fixed
# number of inputs (esegui_libfuzzer.sh); a crash, a leak-free sanitizer
# report or a hang fails.
# Usage: esegui_fuzz_lettore.sh GENERATOR FAMILY FUZZER INPUTS WORK_FOLDER [DICTIONARY]
set -euo pipefail
generatore=$1 famiglia=$2 fuzzer=$3 ingressi=$4 cartella=$5 dizionario=${6:-}
source "$(dirname "$0")/esegui_libfuzzer.sh"

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$famiglia" "$cartella/semi"
# Qt's one-off allocations outlive the run: leaks are not counted.
ASAN_OPTIONS=detect_leaks=0 esegui_libfuzzer "$fuzzer" "$cartella" "$ingressi" "$dizionario" -timeout=25 \
  -rss_limit_mb=2048 -max_len=65536
