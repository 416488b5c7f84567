/*
 * Checks the text layer of the PDF reader: the cursor that reads tokens, dictionary values and
 * references, and the free functions that find an object's end, unescape strings, normalise text
 * and read numbers. Most tests run a table of inputs through one function, and print the input
 * when a row fails. The cursor moves as it reads tokens and references, so those tests check where
 * it stops as well as what it returns. Input that is cut short or malformed must give a plain
 * result, such as an empty string or 0.
 */
#include <gtest/gtest.h>

#include "reader_cursor.h"

namespace pdf {
namespace {

// valore is the token expected from testo, and resto is what must be left from the cursor's
// position on.
struct CasoToken {
  const char* testo;
  const char* valore;
  const char* resto;
};

TEST(CursoreLettura, ParseTokenDaOgniTipoDiValoreComeTesto) {
  // Strings come back decoded, while dictionaries and arrays come back as written. In <4D 6f 0A 7>
  // the line feed 0A is dropped and the odd last digit counts as 70, giving "Mop". Two numbers
  // with no R after them are passed over and give "", while true and -5 give "" without moving the
  // cursor.
  const CasoToken casi[] = {
      {"/Type /Page", "/Type", " /Page"},
      {"/FlateDecode]", "/FlateDecode", "]"},
      {"<< /A << /B 1 >> /C (>>) >> dopo", "<< /A << /B 1 >> /C (>>) >>", " dopo"},
      {"[1 [2 3] (]) 4] dopo", "[1 [2 3] (]) 4]", " dopo"},
      {"(Modello \\(2024\\)) dopo", "Modello (2024)", " dopo"},
      {"(a(b)c) dopo", "a(b)c", " dopo"},
      {"<4D6F64656C6C6F> dopo", "Modello", " dopo"},
      {"<4D 6f 0A 7>", "Mop", ""},
      {"12 0 R /Next", "12 0 R", " /Next"},
      {"12 /Next", "12", " /Next"},
      {"612 792 ]", "", " ]"},
      {"true", "", "true"},
      {"-5", "", "-5"},
      {"", "", ""},
  };
  for (const CasoToken& caso : casi) {
    ReaderCursor c(caso.testo);
    EXPECT_EQ(c.ParseToken(false), caso.valore) << caso.testo;
    EXPECT_EQ(c.Text().substr(c.Position()), caso.resto) << caso.testo;
  }
}

// An object's text ends at the last endobj or stream keyword of each case:
// the earlier ones stand in strings, arrays or comments, or are no stream
// keyword because no line feed follows it.
TEST(CursoreLettura, UnOggettoFinisceAlleSueParoleChiaveMaiDentroUnaStringa) {
  // Nessuna is for a string that is not closed: it swallows the endobj after it, so no end is
  // found.
  enum Fine { Stream, Endobj, Nessuna };
  const std::pair<std::string, Fine> casi[] = {
      {"<< /Length 3 >>\nstream\nabc", Stream},
      {"<< /Length 3 >>stream\r\nabc", Stream},
      {"<< /Length 3 >> stream\nabc", Stream},
      {"<< /T (Live stream notes) >>\nendobj", Endobj},
      {"<< /T (a>stream\n) /U <73747265616d> >> endobj", Endobj},
      {"<< /T (x\nendobj y) /A [stream] >>endobj", Endobj},
      {"<< /T 1 >> % stream endobj\nendobj", Endobj},
      {"<< /Length 3 >>\nstream\rabc\nendstream\nendobj", Endobj},
      {"[1 2 stream\n]\nendobj", Endobj},
      {"<< /T (non chiusa >>\nendobj", Nessuna},
  };
  for (const auto& [file, attesa] : casi) {
    const std::optional<ObjectEnd> fine = FindObjectEnd(file, 0);
    ASSERT_EQ(fine.has_value(), attesa != Nessuna) << file;
    if (!fine) continue;
    EXPECT_EQ(fine->Position, file.rfind(attesa == Stream ? "stream" : "endobj")) << file;
    EXPECT_EQ(fine->Stream, attesa == Stream) << file;
  }
}

TEST(CursoreLettura, UnescapeStringSegueGliEscapeDelleStringhe) {
  // An octal escape takes at most three digits, so \1010 is "A" and then "0". Escapes such as \n,
  // \t and \q vanish with their letter. The bytes 0, 254 and 255 are dropped whether escaped or
  // raw, but 253 stays, and a lone backslash at the end is kept.
  const std::pair<std::string, std::string> casi[] = {
      {"a\\(b\\101", "a(bA"},
      {"\\\\ \\) \\(", "\\ ) ("},
      {"x\\ny\\tz\\q", "xyz"},
      {"\\0\\376\\377\\375", "\xFD"},
      {std::string("a\0b\xFE\xFF", 5), "ab"},
      {"\\1010", "A0"},
      {"fine\\", "fine\\"},
  };
  for (const auto& [testo, atteso] : casi) EXPECT_EQ(UnescapeString(testo), atteso) << testo;
}

TEST(CursoreLettura, FindKeyGuardaSoloLeChiaviDelPrimoDizionario) {
  // Decoys surround the real keys: /Type in a nested dictionary, in an array and in a string, and
  // the longer names /TypeX and /Length1. /S exists only inside /Group, so it must not be found.
  const std::string pagina =
      "<< /Group << /Type /Group /S << /Type /X >> >> /Annots [<< /Type /Annot >>] /T (/Type) "
      "/TypeX 1 /Kids 3 0 R /Type /Page /Length1 5 /Length 7 >>";
  ReaderCursor c(pagina);
  EXPECT_EQ(c.Value("Type", false), "/Page");
  EXPECT_EQ(c.Value("Length", false), "7");
  EXPECT_EQ(c.Value("Pages", false), "");
  EXPECT_EQ(c.Value("S", false), "");
  EXPECT_EQ(ReaderCursor("senza dizionario /Type /Page").Value("Type", false), "");
  EXPECT_EQ(ReaderCursor("<< /Type").Value("Type", false), "");
}

TEST(CursoreLettura, IRiferimentiSiRisolvonoSoloSeRichiesto) {
  // The resolver returns the text of an object by number. Its line break and double blank must be
  // gone from the resolved value, which shows that it is normalised too.
  const Resolver risolvi = [](int32_t n) { return n == 7 ? std::string("[0 0\r\n612  792]") : ""; };
  ReaderCursor c("<< /MediaBox 7 0 R /Length 120 >>", &risolvi);
  EXPECT_EQ(c.Value("MediaBox", false), "7 0 R");
  EXPECT_EQ(c.Value("MediaBox", true), "[0 0 612 792]");
  EXPECT_EQ(c.Value("Length", true), "120");
}

TEST(CursoreLettura, GliArrayDiRiferimentiSaltanoCioCheNonERiferimento) {
  // The 5 stands in a string, and 0 and 99999999 are refused as object numbers, while the nested
  // array adds its 7 to the same list. The first call must stop after the outer bracket for the
  // second to read 8.
  ReaderCursor c("[4 0 R null /Nome (5 0 R) 6 0 R 0 0 R 99999999 0 R [7 0 R]] 8 0 R");
  EXPECT_EQ(c.ReadRefOrArray(), (std::vector<int32_t>{4, 6, 7}));
  EXPECT_EQ(c.ReadRefOrArray(), (std::vector<int32_t>{8}));
  EXPECT_TRUE(c.ReadRefOrArray().empty());
  EXPECT_EQ(ReadRefArray("[1 0 R 2 0 R"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ReaderCursor("12 0 R").ReadReference(), 12);
  EXPECT_EQ(ReaderCursor("12 0 X").ReadReference(), 0);
}

TEST(CursoreLettura, AnnidamentiProfondiQuantoIlTestoNonEsaurisconoLoStack) {
  // A reader that called itself for each bracket would need a million stack frames here.
  const std::string profondo = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  ReaderCursor c("<< /Kids " + profondo + " /Type /Pages >>");
  EXPECT_EQ(c.Value("Type", false), "/Pages");
  EXPECT_EQ(ReaderCursor(std::string(1'000'000, '<')).ParseToken(false).size(), 1'000'000u);
}

// Blanks before and after the value go, comments go (a % inside a string is
// text), and a string keeps its bytes: line breaks, NULs, runs of blanks.
TEST(CursoreLettura, IlTestoSiNormalizzaComeSiConservanoGliOggetti) {
  // The explicit lengths carry the NULs inside the literals. The first one, 20, also takes in the
  // literal's closing NUL, which must go as a trailing blank. A comment ends at its line break, so
  // the >> after "fonts" goes with it and the one on the next line closes the dictionary.
  const std::pair<std::string, std::string> casi[] = {
      {std::string("<< /A 1 \r\n/B\0 2\n\n>>", 20), "<< /A 1 /B 2 >>"},
      {" \n\n<< /A 1 >> \r\n", "<< /A 1 >>"},
      {"   60", "60"},
      {"<< /Type /Page % the page\r\n/Font 4 0 R %% fonts >>\n>>", "<< /Type /Page /Font 4 0 R >>"},
      {"<< /N (100% \\) (\n\n  a) >>", "<< /N (100% \\) (\n\n  a) >>"},
      {std::string("[/Indexed /DeviceRGB 1 (\0\r\n \0\n)]", 32), std::string("[/Indexed /DeviceRGB 1 (\0\r\n \0\n)]", 32)},
  };
  for (const auto& [grezzo, atteso] : casi) EXPECT_EQ(NormalizeText(grezzo), atteso) << grezzo;
}

TEST(CursoreLettura, INumeriSiLeggonoColPuntoQualunqueSiaIlLocale) {
  double valore;
  // The first pair fixes the element type of the list, and the plain braces after it convert to
  // that type.
  for (const auto& [testo, atteso] : {std::pair{"595.28", 595.28}, {"-12.5", -12.5}, {".5", 0.5}, {"+3", 3.0}}) {
    ASSERT_TRUE(ReadPdfNumber(testo, valore)) << testo;
    EXPECT_DOUBLE_EQ(valore, atteso);
  }
  // A number must use up the whole text: "1,5" and "12a" are refused, not read as 1 and 12.
  for (const char* testo : {"", "+", "1,5", "12a", "1e999999"}) EXPECT_FALSE(ReadPdfNumber(testo, valore)) << testo;
}

}  // namespace
}  // namespace pdf
