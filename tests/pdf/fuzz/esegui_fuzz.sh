#!/usr/bin/env bash
# Seeds a fuzz target with the files its generator writes and runs it for a
# bounded time. The PDF seeds (of our writer and of the test helpers) are
# also rewritten by qpdf in the forms the reader must read.
# Usage: esegui_fuzz.sh GENERATOR FUZZER SECONDS WORK_FOLDER DICTIONARY
set -euo pipefail
generatore=$1 fuzzer=$2 secondi=$3 cartella=$4 dizionario=$5

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$cartella/semi"
shopt -s nullglob
for f in "$cartella"/semi/*.pdf; do
  # qpdf exits 3 when it only warns; the rewritten file is still written.
  qpdf --object-streams=generate "$f" "${f%.pdf}-os.pdf" || [ $? -eq 3 ]
  qpdf --qdf --object-streams=disable "$f" "${f%.pdf}-qdf.pdf" || [ $? -eq 3 ]
done
if [ -f "$cartella/semi/modello.pdf" ]; then
  qpdf --encrypt utente proprietario 256 -- "$cartella/semi/modello.pdf" "$cartella/semi/cifrato.pdf"
fi

"$fuzzer" -max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$dizionario" -artifact_prefix="$cartella/" -print_final_stats=1 \
  "$cartella/corpus" "$cartella/semi"
