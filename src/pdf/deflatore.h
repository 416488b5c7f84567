#pragma once

#include <string>
#include <string_view>

#include <zlib.h>

namespace pdf {

// Flate (zlib format) for the streams of one document. One deflate state is
// kept and reset between streams: setting up a new compressor for every small
// page would cost far more than compressing it.
class Deflatore {
 public:
  Deflatore() = default;
  Deflatore(const Deflatore&) = delete;
  Deflatore& operator=(const Deflatore&) = delete;
  ~Deflatore();

  // Replaces the data by its zlib stream. Level 0 to 5 select zlib's
  // levels 4 to 9; higher levels count as 5.
  void comprimi(std::string& dati, int livello);

 private:
  void prepara(int livelloZlib);

  z_stream stato_{};
  int livelloZlib_ = -1;
  // Swapped with the data, so that both buffers keep their room.
  std::string uscita_;
};

}  // namespace pdf
