#pragma once

#include <csignal>
#include <sys/resource.h>

namespace brivanto::test {

// While the object lives, no file this process writes grows past `byte`:
// a write beyond fails with EFBIG, as on a disk that takes no bigger file
// (a memory stick formatted FAT takes none of 4 GB).
class LimiteGrandezzaFile {
 public:
  explicit LimiteGrandezzaFile(rlim_t byte) : segnale_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &prima_);
    struct rlimit limite = prima_;
    limite.rlim_cur = byte;
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteGrandezzaFile() {
    ::setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, segnale_);
  }
  LimiteGrandezzaFile(const LimiteGrandezzaFile&) = delete;
  LimiteGrandezzaFile& operator=(const LimiteGrandezzaFile&) = delete;

 private:
  struct rlimit prima_ {};
  void (*segnale_)(int);
};

}  // namespace brivanto::test
