#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pdf {

// The output file of a document: its bytes are collected in one buffer,
// handed to the file a large block at a time, and counted (the offsets of the
// cross-reference table). The first failure of a write is kept as an errno
// value instead of being thrown, so that the writer can record it on the
// document; a buffered write fails when its block reaches the file.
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
  // Writes what is buffered and closes the file; an unfinished document
  // simply stays as it is on disk.
  void Close();
  std::uint64_t Position() const { return flushed_ + buffer_.size(); }

  // The errno of the first failed operation since the last call, 0 if none.
  int TakeError();

 private:
  void Flush();
  void NoteError(int number);

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::uint64_t flushed_ = 0;
  int error_ = 0;
};

}  // namespace pdf
