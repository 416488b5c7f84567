// Writes the seeds of an image fuzz target into a folder: small files of
// each kind the tests build, for the family named (raster, wmf or eps). The
// raster seeds begin with the three bytes that pick the kind, the frame and
// the mask colour.
#include <string>

#include "componi_immagini.h"
#include "componi_pdf.h"

using namespace pdf::test;

int main(int argc, char* argv[]) {
  if (argc < 3) return 2;
  const std::string cartella = argv[1], famiglia = argv[2];
  const auto q = quadrati();
  if (famiglia == "raster") {
    const auto seme = [&](const std::string& nome, char tipo, const std::string& file) {
      scriviFile(cartella + "/" + nome, std::string{tipo, 1, 1} + file);
    };
    seme("colore.png", 0, png(q, 2, std::string("\0\xFF\0\0\0\0", 6)));
    seme("tavolozza.png", 0, png(q, 3, std::string("\xFF\0", 2)));
    seme("grigio.png", 0, png(q, 0));
    seme("foto.jpg", 1, std::string("\xFF\xD8\xFF\xC0\0\x11\x08\0\x02\0\x02\x03\x01\x22\0\x02\x11\x01\x03\x11\x01\xFF\xD9", 24));
    seme("bmp24.bmp", 2, bmp(q, 24));
    seme("bmp16.bmp", 2, bmp(q, 16));
    seme("bmp8.bmp", 2, bmp(q, 8, 108));
    seme("rle8.bmp", 2, bmp(q, 8, 40, true));
    seme("intercalata.gif", 3, gif(q, true));
    seme("tga24.tga", 4, tga(q, 24, false, false));
    seme("tga32.tga", 4, tga(q, 32, true, true));
  } else if (famiglia == "wmf") {
    scriviFile(cartella + "/disegno.wmf",
               wmf({{0x020B, {0, 0}}, {0x020C, {500, 1000}}, {0x02FC, {0, 255, 0}}, {0x02FA, {1, 20, 0, 255, 0}},
                    {0x012D, {0}}, {0x012D, {1}}, {0x0106, {1}}, {0x0324, {3, 0, 0, -10, 0, 0, 10}},
                    {0x01F0, {0}}, {0x0538, {2, 2, 2, 1, 2, 3, 4, 5, 6, 7, 8}}, {0x0325, {2, 5, 6, 7, 8}}}));
  } else {
    scriviFile(cartella + "/disegno.eps",
               "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EndProlog\n0.5 g\n0 0 m\n100 0 L\n"
               "100 50 l\nF\nS\n1 0 0 Xa\n[3 1] 0 d\n0 0 m\n10 10 l\nS\n%%PageTrailer\n");
    scriviFile(cartella + "/illustrator.ai",
               "%!PS-Adobe-3.0\r\n%%BoundingBox: 10 10 60 40\r\n%%EndSetup\r\n0 0 0 1 k\r\n10 10 m\r\n60 40 L\r\n"
               "B\r\nshowpage\r\n");
    for (const char delimitatore : delimitatoriEps)
      scriviFile(cartella + "/delimitatore-" + std::to_string(static_cast<int>(delimitatore)) + ".eps",
                 epsConDelimitatore(delimitatore));
  }
  return 0;
}
