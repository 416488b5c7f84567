#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "read_error.h"

// Reading the numbers of an image file. Every read is checked against the
// file: one that would go past its end refuses the file.
namespace pdf {

// No image has more pixels, or is decoded into more bytes, than this: a few
// bytes of a run-length or LZW file can claim any size. (A logo of
// 4000 × 2000 pixels in colour is within both.)
constexpr uint64_t maxImagePixels = 8u << 20;
constexpr uint64_t maxImageBytes = 32u << 20;
// No image or drawing file is read that is larger than this: none within the
// limits above comes near it, and reading it whole could exhaust memory.
constexpr uint64_t maxImageFileSize = 64u << 20;

// The unsigned big-endian (ReadBinInt) and little-endian (ReadLeInt) integer
// of 2 or 4 bytes at the offset. A 4-byte value of 2^31 or more does not fit
// and refuses the file.
int32_t ReadBinInt(std::string_view bytes, uint64_t offset, int size);
int32_t ReadLeInt(std::string_view bytes, uint64_t offset, int size);
// The byte at the offset.
uint8_t ByteAt(std::string_view bytes, uint64_t offset);
// The stretch of the file from the offset, of the given length.
std::string_view BytesAt(std::string_view bytes, uint64_t offset, uint64_t length);

// A size of 0 pixels in either direction cannot be placed (the placement
// divides by it), and one beyond maxImagePixels is not decoded: both
// refuse the file.
void CheckImageSize(int32_t width, int32_t height);

// The whole file as the caller named it; a file that cannot be read or is
// empty refuses with error 53 (file not found), one larger than
// maxImageFileSize is refused before it is read.
std::string ReadWholeFile(const std::string& path);

inline ReadError Refused(const std::string& reason) { return ReadError(reason); }

}  // namespace pdf
