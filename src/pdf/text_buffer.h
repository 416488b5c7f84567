#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace pdf {

// A growable text for what is put together piece by piece: the operators of
// the open page, a line of the file. Appending copies the piece and nothing
// else; when a piece does not fit, the room grows to twice the length then
// needed, and it is kept when the text is reset.
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(TextBuffer&& other) noexcept { *this = std::move(other); }
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    capacity_ = std::exchange(other.capacity_, 0);
    used_ = std::exchange(other.used_, 0);
    return *this;
  }

  void Reset() { used_ = 0; }
  void Append(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
  }
  void Append(char c) {
    *Room(1) = c;
    ++used_;
  }
  // Room for at least n more characters, written in place and then taken
  // into the text by Commit.
  char* Room(std::size_t n) {
    if (capacity_ - used_ < n) Grow(used_ + n);
    return data_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - data_.get()); }
  // Drops what was appended after the text had this size.
  void Truncate(std::size_t size) {
    if (size < used_) used_ = size;
  }
  std::size_t Size() const { return used_; }
  std::string_view Text() const { return {data_.get(), used_}; }

 private:
  void Grow(std::size_t needed) {
    capacity_ = 2 * needed;
    std::unique_ptr<char[]> data(new char[capacity_]);
    if (used_ > 0) std::memcpy(data.get(), data_.get(), used_);
    data_ = std::move(data);
  }

  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0, used_ = 0;
};

}  // namespace pdf
