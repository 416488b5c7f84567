#pragma once

#include <fcntl.h>
#include <sys/resource.h>

namespace brivanto::test {

// While the object lives, this process may open no file numbered `file` or
// above (the usual soft limit of a desktop session is 1024); with
// `oltreGliAperti`, no more than `file` files beyond those open now. An
// open beyond fails with EMFILE.
class LimiteFileAperti {
 public:
  explicit LimiteFileAperti(rlim_t file, bool oltreGliAperti = false) {
    ::getrlimit(RLIMIT_NOFILE, &prima_);
    struct rlimit limite = prima_;
    limite.rlim_cur = oltreGliAperti ? liberi(file) : file;
    ::setrlimit(RLIMIT_NOFILE, &limite);
  }
  ~LimiteFileAperti() { ::setrlimit(RLIMIT_NOFILE, &prima_); }
  LimiteFileAperti(const LimiteFileAperti&) = delete;
  LimiteFileAperti& operator=(const LimiteFileAperti&) = delete;

 private:
  // The limit under which `file` numbers are free: the numbers of the open
  // files need not follow one another.
  static rlim_t liberi(rlim_t file) {
    rlim_t limite = 0;
    for (rlim_t contati = 0; contati < file; ++limite)
      if (::fcntl(int(limite), F_GETFD) == -1) ++contati;
    return limite;
  }

  struct rlimit prima_ {};
};

}  // namespace brivanto::test
