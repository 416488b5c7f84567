#include "deflater.h"

#include <algorithm>
#include <stdexcept>

namespace pdf {

Deflater::~Deflater() {
  if (zlibLevel_ >= 0) deflateEnd(&state_);
}

void Deflater::Prepare(int zlibLevel) {
  if (zlibLevel == zlibLevel_) {
    deflateReset(&state_);
    return;
  }
  if (zlibLevel_ >= 0) deflateEnd(&state_);
  zlibLevel_ = -1;
  state_ = z_stream{};
  if (deflateInit2(&state_, zlibLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  zlibLevel_ = zlibLevel;
}

void Deflater::Compress(std::string& data, int level) {
  Prepare(std::clamp(level, 0, 5) + 4);
  output_.resize(deflateBound(&state_, static_cast<uLong>(data.size())));
  state_.next_in = reinterpret_cast<Bytef*>(data.data());
  state_.avail_in = static_cast<uInt>(data.size());
  state_.next_out = reinterpret_cast<Bytef*>(output_.data());
  state_.avail_out = static_cast<uInt>(output_.size());
  if (deflate(&state_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate incomplete");
  output_.resize(state_.total_out);
  data.swap(output_);
}

}  // namespace pdf
