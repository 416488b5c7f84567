// Fuzz target of the Windows metafile drawer: the input is the file.
#include "fuzz_immagine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  fuzz::disegna(dati, dimensione, ".wmf", 1, "");
  return 0;
}
