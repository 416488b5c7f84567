#pragma once

#include <stdexcept>
#include <string>

namespace pdf {

// Numbers under which reading a source PDF or an image file records its
// failures.
constexpr int fileNotFound = 53;
constexpr int invalidFileFormat = 321;

// A failure while reading a source PDF or an image file. The readers throw it
// from deep inside a parse; GetInfo, ImportPage and DrawImage catch it and
// record it on the document.
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& description, int number = invalidFileFormat)
      : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace pdf
