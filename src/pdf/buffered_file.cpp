#include "buffered_file.h"

#include <cerrno>
#include <utility>

namespace pdf {

namespace {
constexpr std::size_t bufferSize = 1 << 16;
}

BufferedFile::~BufferedFile() {
  if (file_) std::fclose(file_);
}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this == &other) return *this;
  if (file_) std::fclose(file_);
  file_ = std::exchange(other.file_, nullptr);
  written_ = std::exchange(other.written_, 0);
  error_ = std::exchange(other.error_, 0);
  return *this;
}

int BufferedFile::Open(const std::string& path) {
  Close();
  error_ = 0;
  written_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return errno;
  std::setvbuf(file_, nullptr, _IOFBF, bufferSize);
  return 0;
}

void BufferedFile::Write(std::string_view bytes) {
  if (!file_) return NoteError(EBADF);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return NoteError(errno ? errno : EIO);
  written_ += bytes.size();
}

void BufferedFile::RewriteStart(std::string_view bytes) {
  if (!file_) return NoteError(EBADF);
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fseek(file_, 0, SEEK_END) != 0)
    NoteError(errno ? errno : EIO);
}

void BufferedFile::Close() {
  if (!file_) return;
  if (std::fclose(file_) != 0) NoteError(errno ? errno : EIO);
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
