/*
 * Inflates raw Deflate data with zlib into a string that grows up to maxInflatedSize, and undoes
 * PNG or TIFF prediction on rows already inflated. DecodeFlate goes through InflateData and hands
 * back only the bytes; the predictors are separate steps for the caller to chain after it. The
 * functions share no state.
 */
#include "inflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pdf {

namespace {

// Caps what one inflate call may read and write, so that the casts to uInt cannot truncate a
// larger size_t.
constexpr unsigned window = 1u << 15;

// Ties go to a, then b, then c, the order PNG requires. For a=10, b=20, c=12, p is 18 and the
// distances are 8, 2 and 6, so b is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

int InflateData(std::string& data, std::size_t initialSize) {
  z_stream state{};
  // Negative window bits select raw Deflate, with no header or checksum.
  if (inflateInit2(&state, -15) != Z_OK) return 254;
  // A size of 0 would stay 0 when doubled, hence the minimum of 1.
  std::string output(std::clamp<std::size_t>(initialSize, 1, maxInflatedSize), '\0');
  state.next_in = reinterpret_cast<Bytef*>(data.data());
  int result = Z_OK;
  std::size_t consumed = 0;
  while (result == Z_OK) {
    if (state.total_out == output.size()) {
      if (output.size() >= maxInflatedSize) break;
      output.resize(std::min(maxInflatedSize, output.size() * 2));
    }
    const std::size_t remaining = data.size() - consumed;
    state.avail_in = static_cast<uInt>(std::min<std::size_t>(remaining, window));
    state.next_out = reinterpret_cast<Bytef*>(output.data() + state.total_out);
    state.avail_out = static_cast<uInt>(std::min<std::size_t>(output.size() - state.total_out, window));
    const uInt inBefore = state.avail_in;
    const uLong outBefore = state.total_out;
    result = inflate(&state, Z_NO_FLUSH);
    consumed += inBefore - state.avail_in;
    // zlib could not advance, which more room may cure; the progress check below decides.
    if (result == Z_BUF_ERROR) result = Z_OK;
    // No progress: the data ended before its last block.
    if (result == Z_OK && state.total_out == outBefore && inBefore == state.avail_in) break;
  }
  int status = result == Z_STREAM_END ? 0 : 254;
  if (result == Z_DATA_ERROR && state.msg != nullptr && std::string_view(state.msg) == "invalid block type")
    status = 255;
  output.resize(state.total_out);
  inflateEnd(&state);
  data = std::move(output);
  return status;
}

std::string DecodeFlate(std::string_view raw) {
  // The min keeps input shorter than two bytes from making substr throw.
  std::string data(raw.substr(std::min<std::size_t>(2, raw.size())));
  InflateData(data, 1000);
  return data;
}

std::string UndoPngPredictor(std::string_view data, std::size_t columns) {
  std::string decoded;
  if (columns == 0) return decoded;
  const std::size_t rows = data.size() / (columns + 1);
  decoded.reserve(rows * columns);
  std::vector<unsigned char> above(columns, 0), row(columns);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string_view raw = data.substr(r * (columns + 1), columns + 1);
    const int filter = static_cast<unsigned char>(raw[0]);
    for (std::size_t i = 0; i < columns; ++i) {
      const int x = static_cast<unsigned char>(raw[i + 1]);
      const int a = i > 0 ? row[i - 1] : 0;
      const int b = above[i];
      const int c = i > 0 ? above[i - 1] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: break;
      }
      // The cast keeps the sum modulo 256: 250 + 10 gives 4.
      row[i] = static_cast<unsigned char>(x + predicted);
    }
    decoded.append(reinterpret_cast<const char*>(row.data()), columns);
    above = row;
  }
  return decoded;
}

std::string UndoTiffPredictor(std::string_view data, std::size_t columns) {
  std::string decoded(data);
  if (columns == 0) return decoded;
  // Going left to right, decoded[i - 1] is already restored: with 3 columns, 5 1 1 7 1 1 becomes 5
  // 6 7 7 8 9.
  for (std::size_t i = 0; i < decoded.size(); ++i)
    if (i % columns != 0) decoded[i] = static_cast<char>(decoded[i] + decoded[i - 1]);
  return decoded;
}

}  // namespace pdf
