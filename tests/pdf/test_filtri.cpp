/*
 * Checks the stream filters: run length, ASCII85, hexadecimal and Flate. The text filters are
 * compared with exact bytes, end markers included. Flate output is inflated again with zlib and
 * its header and checksum are checked, so the exact compressed bytes are left free.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "deflater.h"
#include "filters.h"

namespace pdf {
namespace {

// lunghezza must be at least the size of the original data, or uncompress reports a full buffer.
std::string inflate(const std::string& compressi, std::size_t lunghezza) {
  std::string dati(lunghezza, '\0');
  uLongf scritti = lunghezza;
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(dati.data()), &scritti,
                       reinterpret_cast<const Bytef*>(compressi.data()), compressi.size()),
            Z_OK);
  dati.resize(scritti);
  return dati;
}

TEST(CodificaRunLength, ScriveSerieLetteraliEMarcatoreFinale) {
  // A count byte c above 128 repeats the next byte 257 - c times, so FE gives three A. Below 128
  // it copies c + 1 bytes, so 00 copies the single B, and 80 ends the data.
  EXPECT_EQ(RunLengthEncode("AAAB"), std::string("\xFE" "A" "\x00" "B" "\x80", 5));
  EXPECT_EQ(RunLengthEncode(""), "\x80");
  const std::string lunga(130, 'x');
  // A run holds at most 128 bytes: 81 writes 128 of them and FF the other two.
  EXPECT_EQ(RunLengthEncode(lunga), std::string("\x81x\xFFx\x80", 5));
}

TEST(CodificaAscii85, GruppiNulliEUltimoGruppoParziale) {
  // Only a full group of four zero bytes shrinks to z. A partial group of n bytes gives n + 1
  // characters.
  EXPECT_EQ(Ascii85Encode(std::string(4, '\0')), "z~>");
  EXPECT_EQ(Ascii85Encode(std::string(1, '\0')), "!!~>");
  EXPECT_EQ(Ascii85Encode(std::string(3, '\0')), "!!!!~>");
  EXPECT_EQ(Ascii85Encode("Man "), "9jqo^~>");
}

TEST(CodificaAsciiHex, CifreMaiuscoleSenzaMarcatoreFinale) {
  EXPECT_EQ(AsciiHexEncode(std::string("\x00\xAB\x7F", 3)), "00AB7F");
}

// Compress works in place, so dati is taken by value to spare the caller's text.
std::string comprimi(Deflater& deflatore, std::string dati, int livello) {
  deflatore.Compress(dati, livello);
  return dati;
}

TEST(CompressioneFlate, ScriveStreamZlibEFunzionaDaUnoStreamAllAltro) {
  Deflater deflatore;
  const std::string pagina = "1 0 0 -1 0 842 cm \rBT /F1 10 Tf (Ricevuta) Tj ET\r";
  // One deflater is used throughout, to show that nothing of one stream leaks into the next.
  for (int volta = 0; volta < 3; ++volta) {
    const std::string compressi = comprimi(deflatore, pagina, 0);
    ASSERT_GE(compressi.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(compressi[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(compressi[1]), 0x5E);
    const uLong adler = adler32(1, reinterpret_cast<const Bytef*>(pagina.data()), pagina.size());
    const auto coda = reinterpret_cast<const unsigned char*>(compressi.data() + compressi.size() - 4);
    // A zlib stream ends with the Adler-32 of the uncompressed data, highest byte first.
    EXPECT_EQ((uLong{coda[0]} << 24) | (coda[1] << 16) | (coda[2] << 8) | coda[3], adler);
    EXPECT_EQ(inflate(compressi, pagina.size()), pagina);
  }
  const std::string grande(200000, 'q');
  EXPECT_EQ(inflate(comprimi(deflatore, grande, 5), grande.size()), grande);
  EXPECT_EQ(inflate(comprimi(deflatore, "", 0), 0), "");
}

}  // namespace
}  // namespace pdf
