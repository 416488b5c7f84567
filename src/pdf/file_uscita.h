#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pdf {

// The output file of a document: counts the bytes written (the offsets of the
// cross-reference table) and keeps the first failure of a write as an errno
// value instead of throwing, so that the writer can record it on the document.
class FileUscita {
 public:
  FileUscita() = default;
  FileUscita(const FileUscita&) = delete;
  FileUscita& operator=(const FileUscita&) = delete;
  ~FileUscita();

  // Creates or truncates the file; returns 0 or the errno of the failure.
  int apri(const std::string& percorso);
  bool aperto() const { return file_ != nullptr; }
  void scrivi(std::string_view byte);
  void riscriviInizio(std::string_view byte);
  // Closes the file; an unfinished document simply stays as it is on disk.
  void chiudi();
  std::uint64_t posizione() const { return scritti_; }

  // The errno of the first failed operation since the last call, 0 if none.
  int prendiErrore();

 private:
  void segnaErrore(int numero);

  std::FILE* file_ = nullptr;
  std::uint64_t scritti_ = 0;
  int errore_ = 0;
};

}  // namespace pdf
