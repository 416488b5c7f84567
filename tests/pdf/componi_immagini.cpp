/*
 * Builds small PNG, BMP, GIF, TGA, WMF and EPS files in memory, as byte strings. The raster
 * encoders take rows of pixels and read the width from the first row, so they need at least one
 * row and rows of equal length. Pixel data and palettes are composed before the headers that state
 * their sizes or offsets. The palette formats share one colour table builder, and small helpers
 * fix the byte order, big-endian for PNG and little-endian for the others.
 */
#include "componi_immagini.h"

#include <zlib.h>

#include <map>

#include "componi_pdf.h"

namespace pdf::test {

namespace {

// Highest byte first: 60 becomes 00 00 00 3C. The braces build the string from its characters, so
// zero bytes are kept.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// Keeps only the low 16 bits, which le32 relies on to write its low half first.
std::string le16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// The length counts the data alone, while the checksum covers type and data. An empty chunk such
// as IEND therefore takes 12 bytes.
std::string chunk(const std::string& tipo, const std::string& dati) {
  const std::string corpo = tipo + dati;
  return be32(static_cast<uint32_t>(dati.size())) + corpo +
         be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(corpo.data()), corpo.size())));
}

// The distinct colours of the picture in order of first use, and each
// pixel's index among them.
struct Tavolozza {
  std::vector<Pixel> colori;
  // Same shape as the picture. An index is one byte, so a picture may have at most 256 distinct
  // colours.
  std::vector<std::vector<uint8_t>> indici;
};

Tavolozza tavolozza(const std::vector<std::vector<Pixel>>& righe) {
  Tavolozza t;
  std::map<uint32_t, uint8_t> visti;
  for (const auto& riga : righe) {
    t.indici.emplace_back();
    for (const Pixel& p : riga) {
      // Alpha is left out of the key: pixels that differ only in alpha share one entry, the first
      // one met.
      const uint32_t chiave = (p.r << 16) | (p.g << 8) | p.b;
      if (!visti.contains(chiave)) {
        // The size is read before the colour is added, so the first colour gets index 0. The four
        // pixels of quadrati get 0, 1, 2 and 3.
        visti[chiave] = static_cast<uint8_t>(t.colori.size());
        t.colori.push_back(p);
      }
      t.indici.back().push_back(visti[chiave]);
    }
  }
  return t;
}

// GIF's LZW at the minimum code width: a clear code before the width would grow.
std::string lzwSenzaCompressione(const std::vector<uint8_t>& indici, int minimo) {
  // With minimo 2 the clear code is 4, codes are 3 bits wide and one index follows each clear.
  // With 8 it would be 253 indices at 9 bits: the decoder's table then never fills enough to widen
  // the codes.
  const int clear = 1 << minimo, larghezza = minimo + 1, blocco = (1 << minimo) - 3;
  std::string uscita;
  uint32_t accumulo = 0;
  int bit = 0;
  // Packs codes from the lowest bit up. The 3-bit codes 4, 3, 4 add up to 4 + 24 + 256 = 284: the
  // byte 1C goes out and one bit waits in accumulo.
  const auto codice = [&](int c) {
    accumulo |= static_cast<uint32_t>(c) << bit;
    for (bit += larghezza; bit >= 8; bit -= 8, accumulo >>= 8) uscita += static_cast<char>(accumulo & 0xFF);
  };
  for (std::size_t i = 0; i < indici.size(); ++i) {
    if (i % blocco == 0) codice(clear);
    codice(indici[i]);
  }
  // The end code follows the clear code by one. Bits still waiting then go out in a last byte
  // padded with zeros.
  codice(clear + 1);
  if (bit > 0) uscita += static_cast<char>(accumulo & 0xFF);
  return uscita;
}

// Each block is preceded by its length, which must fit one byte: 300 bytes become blocks of 255
// and 45. The zero length at the end closes the sequence.
std::string sottoBlocchi(const std::string& dati) {
  std::string uscita;
  for (std::size_t i = 0; i < dati.size(); i += 255) {
    const std::string parte = dati.substr(i, 255);
    uscita += static_cast<char>(parte.size()) + parte;
  }
  return uscita + '\0';
}

}  // namespace

// Four distinct colours, just enough to fill the GIF writer's table, and no two rows alike, so a
// flipped or reordered picture shows.
std::vector<std::vector<Pixel>> quadrati() {
  return {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
}

// Handles colour types 0 (grey), 2 (RGB) and 3 (palette); with another type the rows would hold
// only their filter byte. The pixels' alpha isn't written: transparency comes only from trns,
// stored as given.
std::string png(const std::vector<std::vector<Pixel>>& righe, int tipoColore, const std::string& trns) {
  const Tavolozza t = tavolozza(righe);
  std::string grezzi;
  for (std::size_t y = 0; y < righe.size(); ++y) {
    // Each row opens with its filter type, 0 for unfiltered.
    grezzi += '\0';
    for (std::size_t x = 0; x < righe[y].size(); ++x) {
      const Pixel& p = righe[y][x];
      // Grey is the plain average: pure red gives 255 / 3 = 85.
      if (tipoColore == 0) grezzi += static_cast<char>((p.r + p.g + p.b) / 3);
      if (tipoColore == 2) grezzi += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
      if (tipoColore == 3) grezzi += static_cast<char>(t.indici[y][x]);
    }
  }
  std::string intestazione = be32(static_cast<uint32_t>(righe[0].size())) + be32(static_cast<uint32_t>(righe.size()));
  intestazione += {8, static_cast<char>(tipoColore), 0, 0, 0};
  std::string file = "\x89PNG\r\n\x1A\n" + chunk("IHDR", intestazione);
  if (tipoColore == 3) {
    std::string plte;
    for (const Pixel& c : t.colori) plte += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    file += chunk("PLTE", plte);
  }
  // PNG wants tRNS after the palette and before the image data.
  if (!trns.empty()) file += chunk("tRNS", trns);
  return file + chunk("IDAT", comprimiZlib(grezzi)) + chunk("IEND", "");
}

// Offset 24 is the bit depth: 8 bytes of signature, 8 of chunk length and type, 8 of width and
// height come before it. The checksum isn't recomputed; to replace it too, pass 9 bytes, the five
// fields and the four of the checksum. A file shorter than 24 bytes makes replace throw.
std::string pngConIntestazione(const std::string& file, const std::string& byteDa24) {
  std::string cambiato = file;
  cambiato.replace(24, byteDa24.size(), byteDa24);
  return cambiato;
}

std::string bmp(const std::vector<std::vector<Pixel>>& righe, int bit, int dimensioneIntestazione, bool rle,
                uint32_t coloriUsati) {
  const Tavolozza t = tavolozza(righe);
  const uint32_t larghezza = static_cast<uint32_t>(righe[0].size()), altezza = static_cast<uint32_t>(righe.size());
  // Rows are padded to a multiple of 4 bytes: two pixels at 24 bits are 48 bits, so 6 bytes become
  // 8.
  const uint32_t perRiga = (larghezza * bit + 31) / 32 * 4;
  std::string pixel;
  // The last row is stored first. Testing before the decrement lets the unsigned counter stop
  // after row 0.
  for (std::size_t y = righe.size(); y-- > 0;) {
    std::string riga;
    for (std::size_t x = 0; x < larghezza; ++x) {
      const Pixel& p = righe[y][x];
      if (bit == 8) riga += static_cast<char>(t.indici[y][x]);
      // Five bits per channel: 255 / 8 = 31, so pure red is 7C00.
      if (bit == 16) riga += le16(((p.r / 8) << 10) | ((p.g / 8) << 5) | (p.b / 8));
      if (bit >= 24) riga += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
      if (bit == 32) riga += static_cast<char>(p.a);
    }
    if (rle) {
      // Every byte becomes a run of length one; the pair 0 0 ends the row, and 0 1 below ends the
      // picture. The header calls this compression 1, which is defined for 8 bits per pixel.
      for (char c : riga) pixel += {1, c};
      pixel += std::string("\0\0", 2);
    } else {
      pixel += riga + std::string(perRiga - riga.size(), '\0');
    }
  }
  if (rle) pixel += std::string("\0\1", 2);
  std::string colori;
  if (bit == 8) {
    // Zero stands for the full 256 entries. Otherwise exactly coloriUsati are written, black
    // beyond the picture's colours, and colours in excess are left out.
    for (std::size_t i = 0; i < (coloriUsati == 0 ? 256 : coloriUsati); ++i) {
      const Pixel c = i < t.colori.size() ? t.colori[i] : Pixel{0, 0, 0};
      colori += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), 0};
    }
  }
  // Where the pixels begin: with a 40-byte header and 256 colours of 4 bytes, 14 + 40 + 1024 =
  // 1078.
  const uint32_t inizio = 14 + dimensioneIntestazione + static_cast<uint32_t>(colori.size());
  std::string info = le32(dimensioneIntestazione) + le32(larghezza) + le32(altezza) + le16(1) + le16(bit) +
                     le32(rle ? 1 : 0) + le32(static_cast<uint32_t>(pixel.size())) + le32(2835) + le32(2835) +
                     le32(coloriUsati) + le32(0);
  // The fields above fill 40 bytes. A longer header is completed with zeros, a shorter one is cut.
  info.resize(dimensioneIntestazione, '\0');
  return "BM" + le32(inizio + static_cast<uint32_t>(pixel.size())) + le32(0) + le32(inizio) + info + colori + pixel;
}

// Takes at most four colours: the table has four entries, and index 4 would be read as the clear
// code.
std::string gif(const std::vector<std::vector<Pixel>>& righe, bool interlacciata, uint8_t sfondo) {
  const Tavolozza t = tavolozza(righe);
  const uint16_t larghezza = static_cast<uint16_t>(righe[0].size()), altezza = static_cast<uint16_t>(righe.size());
  std::string tabella;
  for (std::size_t i = 0; i < 4; ++i) {
    const Pixel c = i < t.colori.size() ? t.colori[i] : Pixel{0, 0, 0};
    tabella += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  }
  // The flags 81 announce a global table of four colours, which must match the loop above.
  std::string file = "GIF89a" + le16(larghezza) + le16(altezza) + std::string{static_cast<char>(0x81), static_cast<char>(sfondo), 0} + tabella;
  file += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
  const auto fotogramma = [&](const std::vector<uint8_t>& indici, bool interlacciato) {
    return "," + le16(0) + le16(0) + le16(larghezza) + le16(altezza) + std::string{interlacciato ? '\x40' : '\0'} +
           "\x02" + sottoBlocchi(lzwSenzaCompressione(indici, 2));
  };
  // A first frame, all of colour 3, comes before the picture, so a reader that stops at the first
  // frame shows a plain field.
  file += fotogramma(std::vector<uint8_t>(larghezza * altezza, 3), false);
  std::vector<uint8_t> indici;
  std::vector<int> ordine;
  // Interlaced rows go in four passes: for eight rows the order is 0, 4, 2, 6, 1, 3, 5, 7.
  for (const auto& [inizio, passo] : interlacciata ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                                                    : std::vector<std::pair<int, int>>{{0, 1}})
    for (int y = inizio; y < altezza; y += passo) ordine.push_back(y);
  for (int y : ordine) indici.insert(indici.end(), t.indici[y].begin(), t.indici[y].end());
  return file + fotogramma(indici, interlacciata) + ";";
}

std::string tga(const std::vector<std::vector<Pixel>>& righe, int bit, bool rle, bool dallAlto) {
  std::string file = {0, 0, static_cast<char>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  file += le16(static_cast<uint32_t>(righe[0].size())) + le16(static_cast<uint32_t>(righe.size()));
  // The last byte gives the number of alpha bits and, with 20, says that the first row stored is
  // the top one; the loop below must follow the same choice.
  file += {static_cast<char>(bit), static_cast<char>((bit == 32 ? 8 : 0) | (dallAlto ? 0x20 : 0))};
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const auto& riga = righe[dallAlto ? i : righe.size() - 1 - i];
    for (const Pixel& p : riga) {
      // A run packet with count 1, since the low seven bits hold the count less one.
      if (rle) file += static_cast<char>(0x80);
      file += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
      if (bit == 32) file += static_cast<char>(p.a);
    }
  }
  return file;
}

std::string wmf(const std::vector<RecordWmf>& record) {
  std::string corpo;
  for (const RecordWmf& r : record) {
    // Record sizes are in 16-bit words, and the 3 covers the size itself and the function: two
    // parameters give 5.
    corpo += le32(3 + static_cast<uint32_t>(r.parametri.size())) + le16(r.funzione);
    for (int16_t p : r.parametri) corpo += le16(static_cast<uint16_t>(p));
  }
  // The record with function 0 closes the metafile. The header before it states its own 9 words
  // but leaves the file size, object count and largest record at zero.
  corpo += le32(3) + le16(0);
  return le16(1) + le16(9) + le16(0x300) + le32(0) + le16(0) + le32(0) + le16(0) + corpo;
}

// The delimiter is placed as a single character just before the d operator, so even a zero byte is
// kept.
std::string epsConDelimitatore(char delimitatore) {
  return "%!PPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EnPr(dllog\n0.\n l\nF50 l\nF\n\nS\n1 0 0 Xa\n[3 13 1] 0 " +
         std::string(1, delimitatore) + "d\n0 0 m\n10 10 l\nS\n%%PageTrailer\n";
}

}  // namespace pdf::test
