#!/usr/bin/env bash
# Seeds a fuzz target with the files its generator writes and runs it for a
# bounded time. The PDF seeds (of our writer and of the test helpers) are
# also rewritten by qpdf in the forms the reader must read. With a family,
# the generator writes that family's seeds, and afterwards the documents the
# target writes from a sample of its corpus are checked with qpdf.
# Usage: esegui_fuzz.sh GENERATOR FUZZER SECONDS WORK_FOLDER DICTIONARY [FAMILY]
set -euo pipefail
generatore=$1 fuzzer=$2 secondi=$3 cartella=$4 dizionario=$5 famiglia=${6:-}

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$cartella/semi" $famiglia
shopt -s nullglob
for f in "$cartella"/semi/*.pdf; do
  # qpdf exits 3 when it only warns; the rewritten file is still written.
  qpdf --object-streams=generate "$f" "${f%.pdf}-os.pdf" || [ $? -eq 3 ]
  qpdf --qdf --object-streams=disable "$f" "${f%.pdf}-qdf.pdf" || [ $? -eq 3 ]
done
if [ -f "$cartella/semi/modello.pdf" ]; then
  qpdf --encrypt utente proprietario 256 -- "$cartella/semi/modello.pdf" "$cartella/semi/cifrato.pdf"
fi

# An image as large as the readers accept (millions of pixels from a few
# bytes of run-length data) takes some seconds under the sanitizers; a hang
# takes longer than the timeout.
"$fuzzer" -max_total_time="$secondi" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$dizionario" -artifact_prefix="$cartella/" -print_final_stats=1 \
  "$cartella/corpus" "$cartella/semi"

if [ -n "$famiglia" ]; then
  mkdir -p "$cartella/uscite"
  campione=$(find "$cartella/corpus" "$cartella/semi" -type f | shuf -n 40 --random-source=/dev/zero)
  # shellcheck disable=SC2086
  FUZZ_USCITE="$cartella/uscite" "$fuzzer" $campione > "$cartella/campione.log" 2>&1
  # A JPEG passes into the PDF undecoded: qpdf decodes it, and only the
  # faults of its compressed data (which no reader of ours decodes) are
  # allowed among its warnings.
  for f in "$cartella"/uscite/*.pdf; do
    avvisi=$(qpdf --check "$f" 2>&1 | grep -E "WARNING|ERROR" |
      grep -vE "error decoding stream data for object [0-9]+ 0: (Corrupt JPEG|Huffman|Premature end of JPEG|Bogus|Unsupported JPEG|Invalid JPEG|Quantization|Unsupported marker)|stream will be re-processed without filtering" || true)
    if [ -n "$avvisi" ]; then echo "qpdf non accetta $f"; echo "$avvisi"; exit 1; fi
  done
  echo "qpdf accetta $(ls "$cartella"/uscite | wc -l) documenti"
fi
