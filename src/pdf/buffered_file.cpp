/*
 * Collects output in memory and passes it to an unbuffered stdio stream in blocks. Write fills the
 * buffer and Flush empties it, while flushed_ plus the buffer's size gives the position. Failures
 * go through NoteError and wait there until TakeError fetches them.
 */
#include "buffered_file.h"

#include <cerrno>
#include <utility>

namespace pdf {

namespace {
// Blocks this large make the writes to the file few; the buffer's room is
// kept for the whole document.
constexpr std::size_t blockSize = 1 << 18;
}  // namespace

BufferedFile::~BufferedFile() { Close(); }

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this == &other) return *this;
  Close();
  // Leaving other without a stream makes its destructor do nothing, so the stream is closed once.
  file_ = std::exchange(other.file_, nullptr);
  buffer_ = std::move(other.buffer_);
  flushed_ = std::exchange(other.flushed_, 0);
  error_ = std::exchange(other.error_, 0);
  return *this;
}

int BufferedFile::Open(const std::string& path) {
  Close();
  error_ = 0;
  flushed_ = 0;
  buffer_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return errno;
  std::setvbuf(file_, nullptr, _IONBF, 0);
  // The extra quarter lets a write of up to 64 KiB join a nearly full block without a
  // reallocation.
  buffer_.reserve(blockSize + blockSize / 4);
  return 0;
}

void BufferedFile::Write(std::string_view bytes) {
  if (!file_) return NoteError(EBADF);
  buffer_.append(bytes);
  if (buffer_.size() >= blockSize) Flush();
}

void BufferedFile::Flush() {
  if (buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) NoteError(errno ? errno : EIO);
  // Counted even if the write failed, so Position never runs backwards; the block is not tried
  // again.
  flushed_ += buffer_.size();
  buffer_.clear();
}

void BufferedFile::RewriteStart(std::string_view bytes) {
  if (!file_) return NoteError(EBADF);
  // Bytes still in the buffer must reach the file before the seek. The count is not changed, so
  // the new bytes must replace ones already written, not extend the file.
  Flush();
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
      std::fseek(file_, 0, SEEK_END) != 0)
    NoteError(errno ? errno : EIO);
}

void BufferedFile::Close() {
  if (!file_) return;
  Flush();
  if (std::fclose(file_) != 0) NoteError(errno ? errno : EIO);
  // fclose ends the stream even when it fails, so the pointer is dropped either way and a second
  // Close does nothing.
  file_ = nullptr;
}

int BufferedFile::TakeError() {
  const int number = error_;
  error_ = 0;
  return number;
}

void BufferedFile::NoteError(int number) {
  if (error_ == 0) error_ = number;
}

}  // namespace pdf
