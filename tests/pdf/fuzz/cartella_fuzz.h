// The working folder of a fuzz target's process: the files it writes and
// reads, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// It is made in TMPDIR, else /tmp: the suite's scripts put it in memory, so
// that a file written and read back for every input waits for no disk. Its
// name is kept in plain characters, which outlive every destructor.
inline char nomeCartella[4096];

inline const std::string& cartella() {
  static const std::string percorso = [] {
    const std::string modello = (std::filesystem::temp_directory_path() / "fuzz_pdf.XXXXXX").string();
    if (modello.size() >= sizeof nomeCartella) std::abort();
    modello.copy(nomeCartella, modello.size());
    if (mkdtemp(nomeCartella) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(nomeCartella); });
    return std::string(nomeCartella);
  }();
  return percorso;
}

}  // namespace fuzz
