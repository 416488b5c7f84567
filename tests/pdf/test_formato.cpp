/*
 * Compares the exact text that the number, colour and string helpers produce for a PDF.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "pdf_format.h"

namespace pdf {
namespace {

TEST(FormatoNumeri, AlPiuTreDecimaliEColPunto) {
  // Trailing zeros go, and seven significant digits are the limit: 12345.678f gives 12345.68,
  // while 4020.304f keeps its three decimals. A value that rounds to zero loses its sign, as
  // -0.0004f does.
  const struct {
    float valore;
    const char* atteso;
  } casi[] = {
      {842, "842"},          {28.3464567f, "28.346"}, {0.5f, "0.5"},        {-12.3456f, "-12.346"},
      {1.0f / 255, "0.004"}, {0, "0"},                {-0.0004f, "0"},      {0.0005f, "0.001"},
      {-0.0005f, "-0.001"},  {2.5f, "2.5"},           {595.2756f, "595.276"}, {1000000, "1000000"},
      {12345.678f, "12345.68"}, {1005.05f, "1005.05"}, {4020.304f, "4020.304"}, {9999.999f, "9999.999"},
      {310.5f, "310.5"},         {100.1f, "100.1"},      {10.01f, "10.01"},     {0.07f, "0.07"},
  };
  for (const auto& caso : casi) EXPECT_EQ(FormatNum(caso.valore), caso.atteso) << caso.valore;
}

// The Italian locale writes a decimal comma; the PDF writer must not.
TEST(FormatoNumeri, IgnoraLaVirgolaDecimaleDelLocale) {
  const char* lcAll = std::getenv("LC_ALL");
  if (lcAll && std::string(lcAll).rfind("it_IT", 0) == 0) {
    // Proves the comma is in force, or the checks below would show nothing about it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  EXPECT_EQ(FormatNum(1.25f), "1.25");
  EXPECT_EQ(FormatByteFraction(128), "0.502");
}

TEST(ColoreEsadecimale, LeggeLeCifreComeUnSoloNumero) {
  EXPECT_EQ(FormatHexColor("#FF8000"), "1 0.502 0");
  EXPECT_EQ(FormatHexColor("#e0e0e0"), "0.878 0.878 0.878");
  // Three digits are not doubled: fff reads as 0x000FFF, so green is 15 / 255 = 0.059.
  EXPECT_EQ(FormatHexColor("#fff"), "0 0.059 1");
}

TEST(StringaPdf, ProteggeBarreParentesiEFineRiga) {
  EXPECT_EQ(PdfString("a(b)c\\d"), "(a\\(b\\)c\\\\d)");
  EXPECT_EQ(PdfString("riga\r\nnuova"), "(riga\\r\\nnuova)");
  EXPECT_EQ(PdfString("\x80 \xE8"), "(\x80 \xE8)");
}

}  // namespace
}  // namespace pdf
