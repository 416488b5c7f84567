#!/usr/bin/env bash
# Seeds a fuzz target with the files its generator writes and runs it on a
# fixed number of inputs (tests/fuzz/esegui_libfuzzer.sh). The PDF seeds (of
# our writer and of the test helpers) are also rewritten by qpdf in the forms
# the reader must read. With a family, the generator writes that family's
# seeds, and afterwards the documents the target writes from its seeds and a
# sample of its corpus are checked with qpdf; the input of a document qpdf
# refuses is kept in the work folder.
# Usage: esegui_fuzz.sh GENERATOR FUZZER INPUTS WORK_FOLDER DICTIONARY [FAMILY]
set -euo pipefail
generatore=$1 fuzzer=$2 ingressi=$3 cartella=$4 dizionario=$5 famiglia=${6:-}
source "$(dirname "$0")/../../fuzz/esegui_libfuzzer.sh"

rm -rf "$cartella"
mkdir -p "$cartella/semi" "$cartella/corpus"
"$generatore" "$cartella/semi" $famiglia
shopt -s nullglob
# The rewritten files' identifiers are made from their content, so that
# the seeds are the same on every run.
for f in "$cartella"/semi/*.pdf; do
  # qpdf exits 3 when it only warns; the rewritten file is still written.
  qpdf --deterministic-id --object-streams=generate "$f" "${f%.pdf}-os.pdf" || [ $? -eq 3 ]
  qpdf --deterministic-id --qdf --object-streams=disable "$f" "${f%.pdf}-qdf.pdf" || [ $? -eq 3 ]
done
# The reader refuses an encrypted file whatever its method: AES-128 with
# qpdf's fixed identifier and vector gives the same bytes every time.
if [ -f "$cartella/semi/modello.pdf" ]; then
  qpdf --static-id --static-aes-iv --encrypt utente proprietario 128 --use-aes=y -- \
    "$cartella/semi/modello.pdf" "$cartella/semi/cifrato.pdf"
fi

# An image as large as the readers accept (millions of pixels from a few
# bytes of run-length data) takes some seconds under the sanitizers; a hang
# takes longer than the timeout.
esegui_libfuzzer "$fuzzer" "$cartella" "$ingressi" "$dizionario" -timeout=60 -rss_limit_mb=2048 -max_len=65536

if [ -n "$famiglia" ]; then
  mkdir -p "$cartella/uscite"
  # Every seed, and a sample of what the run found.
  mapfile -t campione < <(find "$cartella/semi" -type f | LC_ALL=C sort
    find "$cartella/corpus" -type f | LC_ALL=C sort | shuf -n 40 --random-source=/dev/zero)
  # The target keeps the document of its n-th input as uscita-n.pdf: leaks
  # are not looked for here, as libFuzzer runs an input again to find one.
  if ! FUZZ_USCITE="$cartella/uscite" "$fuzzer" -detect_leaks=0 "${campione[@]}" > "$cartella/campione.log" 2>&1; then
    cat "$cartella/campione.log"
    exit 1
  fi
  # A JPEG passes into the PDF undecoded: qpdf decodes it, and only the
  # faults of its compressed data (which no reader of ours decodes) are
  # allowed among its warnings.
  for f in "$cartella"/uscite/*.pdf; do
    avvisi=$(qpdf --check "$f" 2>&1 | grep -E "WARNING|ERROR" |
      grep -vE "error decoding stream data for object [0-9]+ 0: (Corrupt JPEG|Huffman|Premature end of JPEG|Bogus|Unsupported JPEG|Invalid JPEG|Quantization|Unsupported marker)|stream will be re-processed without filtering" || true)
    if [ -n "$avvisi" ]; then
      n=${f##*/uscita-}
      n=${n%.pdf}
      ingresso="$cartella/ingresso-di-uscita-$n"
      cp "${campione[n - 1]}" "$ingresso"
      echo "qpdf non accetta $f, scritto dall'ingresso $ingresso"
      echo "$avvisi"
      exit 1
    fi
  done
  echo "qpdf accetta $(ls "$cartella"/uscite | wc -l) documenti"
fi
