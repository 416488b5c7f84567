#include "deflater.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace pdf {

namespace {

// libdeflate's level for each of ours. Level 0, the one the program uses, is
// its fastest: on receipt pages it makes files about 1 % larger than zlib's
// level 4 did, in less than half the time. Levels 1 to 5 keep the numbers of
// zlib's levels 5 to 9 they stood for.
int LibdeflateLevel(int level) { return level == 0 ? 1 : level + 4; }

}  // namespace

Deflater::~Deflater() { libdeflate_free_compressor(compressor_); }

void Deflater::Prepare(int level) {
  if (level == level_) return;
  libdeflate_free_compressor(compressor_);
  level_ = -1;
  compressor_ = libdeflate_alloc_compressor(LibdeflateLevel(level));
  if (compressor_ == nullptr) throw std::bad_alloc();
  level_ = level;
}

void Deflater::Compress(std::string& data, int level) {
  Prepare(std::clamp(level, 0, 5));
  output_.resize(2 + libdeflate_deflate_compress_bound(compressor_, data.size()) + 4);
  // Deflate with a 32 KB window, the check bits of the header, no dictionary.
  output_[0] = '\x78';
  output_[1] = '\x5E';
  const std::size_t size =
      libdeflate_deflate_compress(compressor_, data.data(), data.size(), output_.data() + 2, output_.size() - 6);
  const std::uint32_t adler = libdeflate_adler32(1, data.data(), data.size());
  output_.resize(2 + size);
  for (int shift = 24; shift >= 0; shift -= 8) output_ += static_cast<char>((adler >> shift) & 0xFF);
  data.swap(output_);
}

}  // namespace pdf
