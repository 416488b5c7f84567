#include <gtest/gtest.h>

#include "componi_pdf.h"
#include "inflate.h"

namespace pdf {
namespace {

TEST(DecompressioneFlate, DecodificaCioCheZlibHaCodificatoDiOgniDimensione) {
  for (const std::string& dati : {std::string(), std::string("BT (Modello) Tj ET"), std::string(300'000, 'x')}) {
    EXPECT_EQ(DecodeFlate(test::comprimiZlib(dati)), dati);
    std::string grezzi = test::comprimiZlib(dati).substr(2);
    EXPECT_EQ(InflateData(grezzi, 1000), 0);
    EXPECT_EQ(grezzi, dati);
  }
}

TEST(DecompressioneFlate, DatiCorrottiTengonoCioCheEraDecodificatoPrimaDelGuasto) {
  const std::string dati(5000, 'a');
  std::string troncati = test::comprimiZlib(dati + std::string(5000, 'b')).substr(2);
  troncati.resize(troncati.size() / 2);
  EXPECT_EQ(InflateData(troncati, 1000), 254);
  EXPECT_LE(troncati.size(), 10000u);

  // A stored block of three bytes whose NLEN is not the complement of LEN.
  std::string memorizzato("\x01\x03\x00\x00\x00" "abc", 8);
  EXPECT_EQ(InflateData(memorizzato, 1000), 254);

  std::string riservato("\x07", 1);
  EXPECT_EQ(InflateData(riservato, 1000), 255);
  EXPECT_TRUE(riservato.empty());
  EXPECT_EQ(DecodeFlate("x"), "");
}

TEST(DecompressioneFlate, UnaBombaSiFermaAlLimiteDiDimensione) {
  std::string bomba = test::comprimiZlib(std::string(maxInflatedSize + 1000, '\0')).substr(2);
  EXPECT_EQ(InflateData(bomba, 1000), 254);
  EXPECT_EQ(bomba.size(), maxInflatedSize);
}

TEST(DecompressioneFlate, IFiltriDiRigaPngSiAnnullano) {
  // Two rows of three bytes for each filter type, the second row predicted
  // from the first: None, Sub, Up, Average, Paeth, and an unknown type as None.
  struct Caso {
    int filtro;
    std::string righe, attese;
  };
  const std::string prima("\x00\x0A\x14\x1E", 4);
  const Caso casi[] = {
      {0, std::string("\x00\x01\x02\x03", 4), "\x01\x02\x03"},
      {1, std::string("\x01\x01\x01\x01", 4), "\x01\x02\x03"},
      {2, std::string("\x02\x01\x01\x01", 4), "\x0B\x15\x1F"},
      {3, std::string("\x03\x02\x02\x02", 4), "\x07\x0F\x18"},
      {4, std::string("\x04\x01\x01\x01", 4), "\x0B\x15\x1F"},
      {9, std::string("\x09\x01\x02\x03", 4), "\x01\x02\x03"},
  };
  for (const Caso& caso : casi) {
    const std::string decodificate = UndoPngPredictor(prima + caso.righe + "\x02", 3);
    EXPECT_EQ(decodificate, std::string("\x0A\x14\x1E", 3) + caso.attese) << caso.filtro;
  }
  EXPECT_EQ(UndoPngPredictor("abc", 0), "");
}

}  // namespace
}  // namespace pdf
