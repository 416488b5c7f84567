#pragma once

#include <string>
#include <string_view>

#include <zlib.h>

namespace pdf {

// Flate (zlib format) for the streams of one document. One deflate state is
// kept and reset between streams: setting up a new compressor for every small
// page would cost far more than compressing it.
class Deflater {
 public:
  Deflater() = default;
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  // Replaces the data by its zlib stream. Level 0 to 5 select zlib's
  // levels 4 to 9; higher levels count as 5.
  void Compress(std::string& data, int level);

 private:
  void Prepare(int zlibLevel);

  z_stream state_{};
  int zlibLevel_ = -1;
  // Swapped with the data, so that both buffers keep their room.
  std::string output_;
};

}  // namespace pdf
