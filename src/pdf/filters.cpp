/*
 * Encodes raw bytes as run-length, LZW, base-85 or hexadecimal data and returns a new string; no
 * state outlives a call. The run-length encoder cuts its input into pieces with RunLength and
 * LiteralLength. The LZW encoder looks up strings in LzwTable and passes codes to BitWriter, whose
 * Finish has to come last because it pads the final byte and gives the output away.
 */
#include "filters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace pdf {

namespace {

std::size_t RunLength(std::string_view data, std::size_t from) {
  std::size_t n = 1;
  while (from + n < data.size() && n < 128 && data[from + n] == data[from]) ++n;
  return n;
}

// A literal run ends before two equal bytes, or after 128 bytes.
std::size_t LiteralLength(std::string_view data, std::size_t from) {
  // The byte at from is taken unchecked, since the caller has ruled out a run there; in "abcc" the
  // literal is "ab".
  std::size_t end = from + 1;
  while (end < data.size() && end - from < 128 && !(end + 1 < data.size() && data[end] == data[end + 1])) ++end;
  return end - from;
}

// Codes packed most significant bit first.
class BitWriter {
 public:
  void Write(unsigned code, int width) {
    // Bits already written stay above the lowest bits_ and are shifted out in time; the mask below
    // ignores them.
    accumulator_ = (accumulator_ << width) | code;
    bits_ += width;
    while (bits_ >= 8) {
      bits_ -= 8;
      output_ += static_cast<char>((accumulator_ >> bits_) & 0xFF);
    }
  }
  std::string Finish() {
    if (bits_ > 0) output_ += static_cast<char>((accumulator_ << (8 - bits_)) & 0xFF);
    return std::move(output_);
  }

 private:
  std::uint64_t accumulator_ = 0;
  int bits_ = 0;
  std::string output_;
};

// The LZW string table: prefix code and next byte to code, open addressing.
class LzwTable {
 public:
  static constexpr unsigned empty = 0xFFFFFFFF;
  static constexpr std::size_t slots = 5021;

  void Clear() { keys_.fill(empty); }
  // A missing key is entered at once, so the caller must store a code through the reference when
  // found is false. At most 3838 keys (codes 258 to 4095) go in before a Clear, which leaves free
  // slots to end the probe.
  unsigned& Slot(unsigned key, bool& found) {
    std::size_t i = key % slots;
    while (keys_[i] != empty && keys_[i] != key) i = (i + 1) % slots;
    found = keys_[i] == key;
    keys_[i] = key;
    return codes_[i];
  }

 private:
  std::array<unsigned, slots> keys_{};
  std::array<unsigned, slots> codes_{};
};

constexpr unsigned lzwClear = 256;
constexpr unsigned lzwEnd = 257;
constexpr unsigned lzwFirst = 258;

}  // namespace

std::string RunLengthEncode(std::string_view data) {
  std::string encoded;
  encoded.reserve(data.size() + data.size() / 128 + 2);
  for (std::size_t i = 0; i < data.size();) {
    const std::size_t run = RunLength(data, i);
    if (run >= 2) {
      // Lengths 2 to 128 become 255 down to 129, which leaves 128 free as the end marker.
      encoded += static_cast<char>(257 - run);
      encoded += data[i];
      i += run;
    } else {
      const std::size_t n = LiteralLength(data, i);
      encoded += static_cast<char>(n - 1);
      encoded.append(data.substr(i, n));
      i += n;
    }
  }
  encoded += static_cast<char>(128);
  return encoded;
}

// LZWDecode with EarlyChange 1. The table starts over after the entry
// 2^(9 + level) - 1, so level 0 keeps codes at 9 and 10 bits and level 3
// uses the whole 12-bit range; higher levels count as 3.
std::string LzwEncode(std::string_view data, int level) {
  const unsigned lastEntry = (1u << (9 + std::clamp(level, 0, 3))) - 1;
  auto table = std::make_unique<LzwTable>();
  table->Clear();
  BitWriter bits;
  int width = 9;
  unsigned next = lzwFirst;
  bits.Write(lzwClear, width);
  if (data.empty()) {
    bits.Write(lzwEnd, width);
    return bits.Finish();
  }
  unsigned prefix = static_cast<unsigned char>(data[0]);
  for (std::size_t i = 1; i < data.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(data[i]);
    bool found = false;
    unsigned& code = table->Slot((prefix << 8) | c, found);
    if (found) {
      prefix = code;
      continue;
    }
    // "AAA" gives 256, 65, 258, 257: the second A stores the pair as 258, the third finds it.
    code = next;
    bits.Write(prefix, width);
    prefix = c;
    // Widened before a possible clear code, so at level 0 that code takes 10 bits.
    if (next == 511 || next == 1023 || next == 2047) ++width;
    if (next++ == lastEntry) {
      bits.Write(lzwClear, width);
      table->Clear();
      width = 9;
      next = lzwFirst;
    }
  }
  bits.Write(prefix, width);
  bits.Write(lzwEnd, width);
  return bits.Finish();
}

std::string Ascii85Encode(std::string_view data) {
  std::string encoded;
  encoded.reserve(data.size() * 5 / 4 + 7);
  for (std::size_t i = 0; i < data.size(); i += 4) {
    const std::size_t n = std::min<std::size_t>(4, data.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
    // A short group of zeros is spelled out, since z stands for four whole bytes.
    if (n == 4 && group == 0) {
      encoded += 'z';
      continue;
    }
    char digits[5];
    for (int k = 4; k >= 0; --k) {
      digits[k] = static_cast<char>('!' + group % 85);
      group /= 85;
    }
    // n bytes need n + 1 digits: "A" is padded to 41000000 hex and gives "5l".
    encoded.append(digits, n + 1);
  }
  encoded += "~>";
  return encoded;
}

std::string AsciiHexEncode(std::string_view data) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(data.size() * 2);
  // Unsigned bytes keep the shifted index within 0 to 15.
  for (unsigned char b : data) {
    encoded += hexDigits[b >> 4];
    encoded += hexDigits[b & 0x0F];
  }
  return encoded;
}

}  // namespace pdf
