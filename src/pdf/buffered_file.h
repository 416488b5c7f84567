#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pdf {

// The output file of a document: counts the bytes written (the offsets of the
// cross-reference table) and keeps the first failure of a write as an errno
// value instead of throwing, so that the writer can record it on the document.
class BufferedFile {
 public:
  BufferedFile() = default;
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  // Closes this file unfinished, its failure dropped, and takes the other's.
  BufferedFile& operator=(BufferedFile&& other) noexcept;
  ~BufferedFile();

  // Creates or truncates the file; returns 0 or the errno of the failure.
  int Open(const std::string& path);
  void Write(std::string_view bytes);
  void RewriteStart(std::string_view bytes);
  // Closes the file; an unfinished document simply stays as it is on disk.
  void Close();
  std::uint64_t Position() const { return written_; }

  // The errno of the first failed operation since the last call, 0 if none.
  int TakeError();

 private:
  void NoteError(int number);

  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
  int error_ = 0;
};

}  // namespace pdf
