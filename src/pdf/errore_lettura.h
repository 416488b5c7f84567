#pragma once

#include <stdexcept>
#include <string>

namespace pdf {

// Numbers under which reading a source PDF records its failures.
constexpr int kFileNotFound = 53;
constexpr int kInvalidFileFormat = 321;

// A failure while reading a source PDF. The reader throws it from deep inside
// a parse; GetInfo and ImportPage catch it and record it on the document.
class ErroreLettura : public std::runtime_error {
 public:
  explicit ErroreLettura(const std::string& descrizione, int numero = kInvalidFileFormat)
      : std::runtime_error(descrizione), numero_(numero) {}
  int numero() const { return numero_; }

 private:
  int numero_;
};

}  // namespace pdf
