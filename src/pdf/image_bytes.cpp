/*
 * Reads integers, byte ranges and whole files for the image readers, throwing when the data does
 * not hold what is asked. ByteAt and the integer readers all go through BytesAt, which holds the
 * bounds check.
 */
#include "image_bytes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pdf {

namespace {

uint32_t Unsigned(std::string_view bytes, uint64_t offset, int size, bool bigEndian) {
  if (size != 2 && size != 4) return 0;
  const std::string_view field = BytesAt(bytes, offset, static_cast<uint64_t>(size));
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    // The bytes are taken from most to least significant: 12 34 in hexadecimal reads as 1234
    // big-endian and 3412 little-endian.
    const auto byte = static_cast<unsigned char>(field[bigEndian ? i : size - 1 - i]);
    value = (value << 8) | byte;
  }
  if (value > 0x7FFFFFFFu) throw Refused("Number too large at offset " + std::to_string(offset));
  return value;
}

}  // namespace

int32_t ReadBinInt(std::string_view bytes, uint64_t offset, int size) {
  return static_cast<int32_t>(Unsigned(bytes, offset, size, true));
}

int32_t ReadLeInt(std::string_view bytes, uint64_t offset, int size) {
  return static_cast<int32_t>(Unsigned(bytes, offset, size, false));
}

uint8_t ByteAt(std::string_view bytes, uint64_t offset) {
  return static_cast<uint8_t>(BytesAt(bytes, offset, 1)[0]);
}

std::string_view BytesAt(std::string_view bytes, uint64_t offset, uint64_t length) {
  // The length is compared with what remains after the offset, because offset + length could wrap
  // around.
  if (offset > bytes.size() || length > bytes.size() - offset) throw Refused("File too short");
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

void CheckImageSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) throw Refused("Image of no size");
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > maxImagePixels) throw Refused("Image too large");
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  // When the size cannot be read, the opening below decides, so a missing file ends in the
  // file-not-found error.
  if (!error && size > maxImageFileSize) throw Refused("File too large");
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  if (file) content << file.rdbuf();
  if (!file || content.str().empty()) throw ReadError("File not found", fileNotFound);
  return std::move(content).str();
}

}  // namespace pdf
