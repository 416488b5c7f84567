/*
 * Returns the low 24 bits of a generator that each thread seeds from the clock once.
 */
#include "casuale.h"

#include <chrono>
#include <random>

namespace pdf {

unsigned numeroCasuale24() {
  thread_local std::mt19937 generatore(
      static_cast<unsigned>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return generatore() & 0xFFFFFF;
}

}  // namespace pdf
