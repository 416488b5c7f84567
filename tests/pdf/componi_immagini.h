#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small image files put together byte by byte, for the raster readers and
// the vector drawers: every field where the format puts it, so that a test
// can state exactly what the file holds.
namespace pdf::test {

struct Pixel {
  uint8_t r, g, b, a = 255;
};

// A picture of 2 × 2 pixels: red and green on the top row, blue and white
// on the bottom one. Drawn, each quarter of its box shows one colour.
std::vector<std::vector<Pixel>> quadrati();

// PNG of colour type 0 (gray), 2 (colour) or 3 (palette, the colours in
// order of first use), 8 bits, each row with filter byte 0. A tRNS chunk is
// written when trns is not empty; extra changes bytes 24..28 (depth, colour
// type, methods) after the fact when given.
std::string png(const std::vector<std::vector<Pixel>>& righe, int tipoColore, const std::string& trns = "");
// The PNG with the header's bytes at offset 24 and on replaced.
std::string pngConIntestazione(const std::string& file, const std::string& byteDa24);

// BMP of 8, 16, 24 or 32 bits per pixel; 8 bits has a palette after an
// information header of the given size (40, or 108 for the version 4
// header), of 256 entries or of the colours used when given (then written
// in the header), and is run-length coded (RLE8) when asked.
std::string bmp(const std::vector<std::vector<Pixel>>& righe, int bit, int dimensioneIntestazione = 40,
                bool rle = false, uint32_t coloriUsati = 0);

// GIF of one frame after a frame of another colour (so the picture is frame
// 2), 4 colours, the rows interlaced when asked, the background index given.
std::string gif(const std::vector<std::vector<Pixel>>& righe, bool interlacciata, uint8_t sfondo = 0);

// TGA of 24 or 32 bits, stored (type 2) or run-length (type 10), the rows
// from the bottom or, with dallAlto, from the top.
std::string tga(const std::vector<std::vector<Pixel>>& righe, int bit, bool rle, bool dallAlto);

// A metafile of the given records (function and 16-bit parameters), after
// a standard header, with the end record.
struct RecordWmf {
  uint16_t funzione;
  std::vector<int16_t> parametri;
};
std::string wmf(const std::vector<RecordWmf>& record);

// An EPS file whose dash line has its operator glued to the delimiter given
// ("[3 13 1] 0 (d"), among lines that are no path lines of a drawing.
std::string epsConDelimitatore(char delimitatore);

// The delimiters a token of a content stream may begin with that the EPS
// drawer must never copy into a page.
inline constexpr char delimitatoriEps[] = {'(', '<', ')', '{', '['};

}  // namespace pdf::test
