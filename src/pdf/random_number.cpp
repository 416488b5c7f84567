/*
 * Keeps the low 24 bits of a Mersenne Twister each thread seeds on first use.
 */
#include "random_number.h"

#include <chrono>
#include <random>

namespace pdf {

unsigned Random24() {
  thread_local std::mt19937 generator(
      static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return generator() & 0xFFFFFF;
}

}  // namespace pdf
