#pragma once

#include <string>

struct libdeflate_compressor;

namespace pdf {

// Flate for the streams of a document: the zlib format, compressed in one
// pass over the whole buffer. One compressor is kept for as long as the level
// stays the same: setting one up costs more than compressing a small page.
class Deflater {
 public:
  Deflater() = default;
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  // Replaces the data by its zlib stream: the header 78 5E, the Deflate
  // data, the Adler-32 of the data. Level 0 is the fastest compression; 1 to
  // 5 compress harder, higher levels count as 5.
  void Compress(std::string& data, int level);

 private:
  void Prepare(int level);

  libdeflate_compressor* compressor_ = nullptr;
  int level_ = -1;
  // Swapped with the data, so that both buffers keep their room.
  std::string output_;
};

}  // namespace pdf
