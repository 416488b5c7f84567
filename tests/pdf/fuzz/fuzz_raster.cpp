// Fuzz target of the raster image readers: the first byte picks the kind of
// file (PNG, JPEG, BMP, GIF, TGA), the second the frame, the third the mask
// colour; the rest is the file.
#include "fuzz_immagine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  if (dimensione < 3) return 0;
  const char* estensioni[] = {".png", ".jpg", ".bmp", ".gif", ".tga"};
  const char* maschere[] = {"", "White", "#FF0000", "%50"};
  fuzz::disegna(dati + 3, dimensione - 3, estensioni[dati[0] % 5], 1 + dati[1] % 3, maschere[dati[2] % 4]);
  return 0;
}
