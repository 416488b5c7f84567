#!/usr/bin/env bash
# Seeds the PDF reader's fuzz target with files of our writer and of the test
# helpers, rewritten by qpdf in the forms the reader must read, and runs it
# for a bounded time.
# Usage: esegui_fuzz.sh GENERATOR FUZZER SECONDS WORK_FOLDER
set -euo pipefail
generatore=$1 fuzzer=$2 secondi=$3 cartella=$4

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$cartella/semi"
for f in "$cartella"/semi/*.pdf; do
  # qpdf exits 3 when it only warns; the rewritten file is still written.
  qpdf --object-streams=generate "$f" "${f%.pdf}-os.pdf" || [ $? -eq 3 ]
  qpdf --qdf --object-streams=disable "$f" "${f%.pdf}-qdf.pdf" || [ $? -eq 3 ]
done
qpdf --encrypt utente proprietario 256 -- "$cartella/semi/modello.pdf" "$cartella/semi/cifrato.pdf"

"$fuzzer" -max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$(dirname "$0")/pdf.dict" -artifact_prefix="$cartella/" -print_final_stats=1 \
  "$cartella/corpus" "$cartella/semi"
