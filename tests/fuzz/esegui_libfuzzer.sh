# Runs a libFuzzer target over the seeds of a work folder; sourced by the
# fuzz tests' scripts.
#   esegui_libfuzzer FUZZER WORK_FOLDER INPUTS DICTIONARY [LIBFUZZER_OPTION...]
# The seeds in WORK_FOLDER/semi are read, never written: the inputs the run
# finds go to WORK_FOLDER/corpus, and an input that fails is kept in
# WORK_FOLDER, its path printed. The suite's run is the same on every run
# and machine: a fixed seed, the seeds handed over in name order and INPUTS
# executions in all (the seeds' included). With FUZZ_SECONDI set
# (tools/fuzz_a_lungo.sh), the run is random instead and lasts that long.
# DICTIONARY may be "" (none).
#
# The targets' files go to memory (/dev/shm) where the system has one: on a
# busy disk each input's files would wait for it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

esegui_libfuzzer() {
  local fuzzer=$1 cartella=$2 ingressi=$3 dizionario=$4
  shift 4
  (cd "$cartella/semi" && LC_ALL=C ls | sed "s|^|semi/|" | paste -sd, - | tr -d '\n') > "$cartella/semi.elenco"
  local opzioni=(-reload=0 -seed_inputs=@semi.elenco -artifact_prefix=./ -print_final_stats=1 "$@")
  if [ -n "$dizionario" ]; then
    cp "$dizionario" "$cartella/dizionario"
    opzioni+=(-dict=dizionario)
  fi
  ln -sf "$(realpath "$fuzzer")" "$cartella/bersaglio"
  local esito=0
  if [ -n "${FUZZ_SECONDI:-}" ]; then
    (cd "$cartella" && ./bersaglio -max_total_time="$FUZZ_SECONDI" "${opzioni[@]}" corpus) || esito=$?
  else
    # The values the target compares (addresses, temporary names, the
    # clock) differ from run to run: the suite's mutations do not take them
    # up, and the plain schedule picks what to mutate (the entropic one was
    # seen to follow a run's small differences of coverage into other
    # inputs). Where the system allows it, the addresses are not randomized
    # and the process gets the same arguments and environment in every
    # clone (Qt's hashes seeded alike): the paths of Qt's code and of ours
    # were seen to follow them. FUZZ_OPZIONI adds a target's own options.
    local fisso=()
    setarch "$(uname -m)" -R true 2> /dev/null && fisso=(setarch "$(uname -m)" -R)
    (cd "$cartella" && env -i PATH=/usr/bin:/bin HOME=/tmp TMPDIR="${TMPDIR:-/tmp}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
      QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen "${fisso[@]}" ./bersaglio -seed=1 -runs="$ingressi" -use_cmp=0 \
      -use_memmem=0 -entropic=0 ${FUZZ_OPZIONI:-} "${opzioni[@]}" corpus) || esito=$?
  fi
  if [ "$esito" -ne 0 ]; then
    find "$cartella" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \
      -o -name 'slow-unit-*' \) -printf "ingresso conservato: %p\n"
  fi
  return "$esito"
}
