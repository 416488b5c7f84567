/*
 * Compresses a string in place with one zlib state that lasts between calls; livelloZlib_ is -1
 * while no state is allocated.
 */
#include "deflatore.h"

#include <algorithm>
#include <stdexcept>

namespace pdf {

Deflatore::~Deflatore() {
  if (livelloZlib_ >= 0) deflateEnd(&stato_);
}

void Deflatore::prepara(int livelloZlib) {
  if (livelloZlib == livelloZlib_) {
    // The same level keeps the allocated buffers and only starts a new stream in them.
    deflateReset(&stato_);
    return;
  }
  if (livelloZlib_ >= 0) deflateEnd(&stato_);
  // Stays -1 if the initialisation below throws, so that the destructor does not end the state a
  // second time.
  livelloZlib_ = -1;
  stato_ = z_stream{};
  if (deflateInit2(&stato_, livelloZlib, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  livelloZlib_ = livelloZlib;
}

void Deflatore::comprimi(std::string& dati, int livello) {
  prepara(std::clamp(livello, 0, 5) + 4);
  // With deflateBound bytes of room, a single Z_FINISH call can reach the end of the stream.
  uscita_.resize(deflateBound(&stato_, static_cast<uLong>(dati.size())));
  stato_.next_in = reinterpret_cast<Bytef*>(dati.data());
  stato_.avail_in = static_cast<uInt>(dati.size());
  stato_.next_out = reinterpret_cast<Bytef*>(uscita_.data());
  stato_.avail_out = static_cast<uInt>(uscita_.size());
  if (deflate(&stato_, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate incompleto");
  uscita_.resize(stato_.total_out);
  dati.swap(uscita_);
}

}  // namespace pdf
