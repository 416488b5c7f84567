// Fuzz target of the EPS drawer: the input is the file.
#include "fuzz_immagine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  fuzz::disegna(dati, dimensione, ".eps", 1, "");
  return 0;
}
