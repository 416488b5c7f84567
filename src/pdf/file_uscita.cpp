/*
 * Writes a file through a 64 KB buffer and stores failures of writing and closing in errore_, so
 * callers have to ask prendiErrore afterwards.
 */
#include "file_uscita.h"

#include <cerrno>

namespace pdf {

namespace {
constexpr std::size_t kBuffer = 1 << 16;
}

FileUscita::~FileUscita() {
  if (file_) std::fclose(file_);
}

int FileUscita::apri(const std::string& percorso) {
  chiudi();
  errore_ = 0;
  scritti_ = 0;
  file_ = std::fopen(percorso.c_str(), "wb");
  if (!file_) return errno;
  // The buffer has to be set before any other operation on the stream.
  std::setvbuf(file_, nullptr, _IOFBF, kBuffer);
  return 0;
}

void FileUscita::scrivi(std::string_view byte) {
  if (!file_) return segnaErrore(EBADF);
  if (std::fwrite(byte.data(), 1, byte.size(), file_) != byte.size()) return segnaErrore(errno ? errno : EIO);
  scritti_ += byte.size();
}

// Overwrites bytes at the start without adding to scritti_, then returns to the end so that later
// writes append.
void FileUscita::riscriviInizio(std::string_view byte) {
  if (!file_) return segnaErrore(EBADF);
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(byte.data(), 1, byte.size(), file_) != byte.size() || std::fseek(file_, 0, SEEK_END) != 0)
    segnaErrore(errno ? errno : EIO);
}

void FileUscita::chiudi() {
  if (!file_) return;
  // Closing flushes what is still buffered, so a full disk may show up only here.
  if (std::fclose(file_) != 0) segnaErrore(errno ? errno : EIO);
  file_ = nullptr;
}

int FileUscita::prendiErrore() {
  const int numero = errore_;
  errore_ = 0;
  return numero;
}

void FileUscita::segnaErrore(int numero) {
  if (errore_ == 0) errore_ = numero;
}

}  // namespace pdf
