#!/usr/bin/env bash
# Seeds a reader's fuzz target with its family's seeds and runs it for a
# bounded time; a crash, a leak-free sanitizer report or a hang fails.
# Usage: esegui_fuzz_lettore.sh GENERATOR FAMILY FUZZER SECONDS WORK_FOLDER [DICTIONARY]
set -euo pipefail
generatore=$1 famiglia=$2 fuzzer=$3 secondi=$4 cartella=$5 dizionario=${6:-}

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$famiglia" "$cartella/semi"
opzioni=()
[ -n "$dizionario" ] && opzioni+=(-dict="$dizionario")
# Qt's one-off allocations outlive the run: leaks are not counted.
ASAN_OPTIONS=detect_leaks=0 "$fuzzer" -max_total_time="$secondi" -timeout=25 -rss_limit_mb=2048 -max_len=65536 \
  "${opzioni[@]}" -artifact_prefix="$cartella/" -print_final_stats=1 "$cartella/corpus" "$cartella/semi"
