// The working folder of a fuzz target's process: the files it writes and
// reads, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Its name is kept in plain characters, which outlive every destructor.
inline char nomeCartella[] = "/tmp/fuzz_pdf.XXXXXX";

inline const std::string& cartella() {
  static const std::string percorso = [] {
    if (mkdtemp(nomeCartella) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(nomeCartella); });
    return std::string(nomeCartella);
  }();
  return percorso;
}

}  // namespace fuzz
