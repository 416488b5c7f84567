/*
 * Checks the standard fonts of the PDF writer: their width tables, the encoding differences of
 * each charset, and the font objects that SetFont leaves in a document. The first tests call the
 * metric and charset functions directly; those on the Font fixture write a file and look at its
 * objects or at the writer's current font. Two things run through them: a font's name is made of
 * family, style and charset, and SetFont calls that lead to the same name share one record.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::leggiFile;
using test::oggetto;

// Plain functions for EXPECT_PRED2, which prints both strings when the check fails, as EXPECT_TRUE
// would not.
bool iniziaCon(const std::string& testo, const std::string& inizio) { return testo.starts_with(inizio); }
bool finisceCon(const std::string& testo, const std::string& fine) { return testo.ends_with(fine); }

TEST(LarghezzeFont, RigheSignificativeDelleTabelle) {
  // In stile, 1 is bold and 2 italic, and 4 leaves the widths of plain Arial as they are. Charsets
  // have their own tables: the A of Arial is 667 wide in charset 0 and 666 in 238, while the
  // unknown charset 999 falls back to 667. Codes below 32 and undefined ones are listed too,
  // because their widths differ by family and style.
  const struct {
    StandardFamily famiglia;
    int32_t stile, encoding;
    int codice;
    int16_t larghezza;
  } casi[] = {
      {StandardFamily::Arial, 0, 0, ' ', 278},          {StandardFamily::Arial, 0, 0, 'A', 667},
      {StandardFamily::Arial, 0, 0, 'a', 556},          {StandardFamily::Arial, 0, 0, '0', 556},
      {StandardFamily::Arial, 0, 0, 'W', 944},          {StandardFamily::Arial, 0, 0, 'i', 222},
      {StandardFamily::Arial, 0, 0, 128, 556},          {StandardFamily::Arial, 0, 0, 127, 750},
      {StandardFamily::Arial, 0, 0, 10, 272},           {StandardFamily::Arial, 1, 0, 'A', 722},
      {StandardFamily::Arial, 1, 0, 'i', 278},          {StandardFamily::Arial, 1, 0, 10, 311},
      {StandardFamily::Arial, 2, 0, 10, 259},           {StandardFamily::Arial, 3, 0, 10, 311},
      {StandardFamily::Arial, 4, 0, 'A', 667},          {StandardFamily::Arial, 0, 238, ' ', 277},
      {StandardFamily::Arial, 0, 238, 'A', 666},        {StandardFamily::Arial, 0, 238, 'W', 943},
      {StandardFamily::Arial, 0, 238, 129, 750},        {StandardFamily::Arial, 2, 204, 239, 550},
      {StandardFamily::Arial, 0, 999, 'A', 667},        {StandardFamily::TimesNewRoman, 0, 0, ' ', 250},
      {StandardFamily::TimesNewRoman, 0, 0, 'A', 722},  {StandardFamily::TimesNewRoman, 0, 0, 'a', 444},
      {StandardFamily::TimesNewRoman, 0, 0, 'W', 944},  {StandardFamily::TimesNewRoman, 0, 0, 127, 778},
      {StandardFamily::TimesNewRoman, 0, 161, 127, 777}, {StandardFamily::TimesNewRoman, 3, 0, 10, 333},
      {StandardFamily::CourierNew, 1, 238, 'W', 600},   {StandardFamily::CourierNew, 0, 0, 5, 600},
      {StandardFamily::Symbol, 0, 0, ' ', 250},         {StandardFamily::Symbol, 0, 0, 160, 600},
      {StandardFamily::Symbol, 0, 0, 29, 332},          {StandardFamily::Symbol, 0, 0, 30, 600},
      {StandardFamily::Symbol, 0, 0, 128, 600},         {StandardFamily::ZapfDingbats, 0, 0, 31, 600},
      {StandardFamily::ZapfDingbats, 0, 0, ' ', 278},   {StandardFamily::ZapfDingbats, 0, 0, 127, 0},
  };
  for (const auto& caso : casi) {
    FontRecord record;
    // The charset goes in before LoadMetrics, which takes it from the record to choose the widths.
    record.Encoding = caso.encoding;
    LoadMetrics(record, caso.famiglia, caso.stile);
    EXPECT_EQ(record.Widths[caso.codice], caso.larghezza)
        << record.BaseFont << " charset " << caso.encoding << " code " << caso.codice;
  }
}

TEST(LarghezzeFont, MetricheVerticaliPerFamiglia) {
  FontRecord times;
  LoadMetrics(times, NormalizeFamily("Times New Roman"), 0);
  EXPECT_EQ(times.LineHeight, 1107);
  EXPECT_EQ(times.Descent, -216);
  FontRecord courier;
  LoadMetrics(courier, NormalizeFamily("courier"), 1);
  // The style becomes part of the base font name, and the lower-case family comes out in its full
  // standard spelling.
  EXPECT_EQ(courier.BaseFont, "CourierNew,Bold");
  EXPECT_EQ(courier.LineHeight, 1133);
  EXPECT_EQ(courier.Descent, -300);
}

// Under a Turkish single-byte locale the C library makes "i" a dotted
// capital I: family names are still recognised, whatever the locale. The
// locale is compiled for the test when the system has its sources.
TEST(LarghezzeFont, LeFamiglieSiRiconosconoInOgniLocale) {
  const test::CartellaProva cartella;
  // An empty name gives the folder with its closing slash, so the locale's name can be appended to
  // it directly and LOCPATH can point to it.
  const std::string locali = cartella.percorso("");
  if (test::esegui("localedef -i tr_TR -f ISO-8859-9 '" + locali + "tr_TR.ISO-8859-9'").codice != 0)
    GTEST_SKIP() << "no Turkish locale can be compiled";
  setenv("LOCPATH", locali.c_str(), 1);
  // Only the outcome is kept here. The assertions wait until the locale is back to "C", since a
  // failed ASSERT leaves the function at once and the tests after it would run in Turkish.
  const bool turco = setlocale(LC_CTYPE, "tr_TR.ISO-8859-9") != nullptr;
  const StandardFamily times = NormalizeFamily("times"), zapf = NormalizeFamily("zapfdingbats");
  setlocale(LC_CTYPE, "C");
  unsetenv("LOCPATH");
  ASSERT_TRUE(turco);
  EXPECT_EQ(times, StandardFamily::TimesNewRoman);
  EXPECT_EQ(zapf, StandardFamily::ZapfDingbats);
}

TEST(DifferenzeCharset, NominaSoloICodiciCheLaCodePageDefinisce) {
  // A number in the list sets the code of the next name, and the names after it count up from
  // there. Charset 161 has nothing at 136, so 137 is written before /perthousand.
  EXPECT_PRED2(iniziaCon, CharsetDifferences(161),
            "[128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
            "137 /perthousand 139 /guilsinglleft 145 /quoteleft /quoteright /quotedblleft /quotedblright ");
  const std::string greco = CharsetDifferences(161);
  EXPECT_PRED2(finisceCon, greco,
            "/psi /omega /iotadieresis /upsilondieresis /omicrontonos /upsilontonos /omegatonos]");
  // Charset 0 defines 136 as /circumflex, so the run from 130 goes on unbroken through
  // /perthousand and /Scaron.
  EXPECT_PRED2(iniziaCon, CharsetDifferences(0),
            "[128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
            "/circumflex /perthousand /Scaron");
  const std::string cirillico = CharsetDifferences(204);
  // The blanks on both sides make the whole name match, not part of a longer one.
  for (const char* nome : {" /afii10017 ", " /afii61352 ", " /space ", " /hyphen "})
    EXPECT_NE(cirillico.find(nome), std::string::npos) << nome;
  EXPECT_NE(CharsetDifferences(186).find(" /Gcommaaccent "), std::string::npos);
  EXPECT_NE(CharsetDifferences(238).find(" /Tcommaaccent "), std::string::npos);
  for (const char* nome : {" /Delta ", " /Omega ", " /mu ", " /afii00208 "})
    EXPECT_NE(greco.find(nome), std::string::npos) << nome;
}

class Font : public ::testing::Test {
 protected:
  test::CartellaProva cartella;
  // Set from cartella, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::string percorso = cartella.percorso("font.pdf");
};

TEST_F(Font, ByteDellOggettoFontEVoceNelleRisorse) {
  ksPDF doc;
  doc.BeginDoc(percorso);
  doc.SetFont("Arial", 10, 1, 0);
  doc.SetFont("Arial", 10, 1, 238);
  // The size is not part of a font's identity, so this call adds no object. The four calls give
  // three fonts, numbered 4 to 6, and the page that EndDoc adds becomes object 7.
  doc.SetFont("Arial", 12, 1, 238);
  doc.SetFont("Symbol", 10, 1, 0);
  const std::string prefisso = ProvaKsPDF::ResourcePrefix(doc);
  ASSERT_TRUE(doc.EndDoc());
  const std::string file = leggiFile(percorso);
  EXPECT_EQ(oggetto(file, 4), "4 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefisso +
                                  "Arial,Bold /BaseFont /Arial,Bold /FirstChar 32 /LastChar 255\n"
                                  "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding  >>\n >>\nendobj\n");
  // Charset 238 has no character at 131, so the list jumps from 130 to 132.
  EXPECT_PRED2(iniziaCon, oggetto(file, 5),
               "5 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefisso +
                   "Arial,Bold-238 /BaseFont /Arial,Bold /FirstChar 32 /LastChar 255\n/Encoding << /Type /Encoding "
                   "/BaseEncoding /WinAnsiEncoding /Differences [128 /Euro 130 /quotesinglbase 132 /quotedblbase ");
  EXPECT_PRED2(finisceCon, oggetto(file, 5), "/tcommaaccent /dotaccent] >>\n >>\nendobj\n");
  // Symbol is written without /Encoding, which leaves it the encoding built into the font.
  EXPECT_EQ(oggetto(file, 6), "6 0 obj\n<< /Type /Font /Subtype /Type1 /Name /" + prefisso +
                                  "Symbol /BaseFont /Symbol /FirstChar 32 /LastChar 255\n >>\nendobj\n");
  // The page carries no font list of its own; the names and their objects stand in the dictionary
  // of object 3.
  EXPECT_EQ(oggetto(file, 7).find("/Font"), std::string::npos);
  EXPECT_NE(oggetto(file, 3).find("<< /Font <<\r/" + prefisso + "Arial,Bold 4 0 R /" + prefisso +
                                  "Arial,Bold-238 5 0 R /" + prefisso + "Symbol 6 0 R >>\r/ProcSet [/PDF /Text]\r>>"),
            std::string::npos);
  EXPECT_EQ(test::qpdfCheck(percorso), 0);
}

// The fonts as a reader sees them: standard Type 1 fonts, none embedded.
TEST_F(Font, UnLettoreVedeFontStandardNonIncorporati) {
  ksPDF doc;
  doc.BeginDoc(percorso);
  int32_t n = 0;
  doc.BeginPage(n);
  doc.SetFont("Times", 10, 2, 0);
  // The text matrix turns y over once more, or the letters would stand upside down under the
  // page's own matrix. The font is named by prefix and key, as in the resources.
  ProvaKsPDF::AddToContent(doc, "BT /" + ProvaKsPDF::ResourcePrefix(doc) + ProvaKsPDF::CurrentFontKey(doc) +
                                    " 10 Tf 1 0 0 -1 50 50 Tm (Corsivo) Tj ET");
  ASSERT_TRUE(doc.EndDoc());
  const std::string font = test::esegui("pdffonts " + percorso).uscita;
  // The three "no" columns say that the font is not embedded, not a subset and has no Unicode map;
  // 4 0 is its object.
  EXPECT_NE(font.find("TimesNewRoman,Italic                 Type 1            WinAnsi          no  no  no       4  0"),
            std::string::npos)
      << font;
}

TEST_F(Font, FamiglieNormalizzateERecordRiusati) {
  ksPDF doc;
  doc.BeginDoc(percorso);
  doc.SetFont("Courier", 0, 0, 0);
  // Size 0 keeps the current size, which is 10 in a new document. After the call with 14 the same
  // 0 gives 14.
  EXPECT_EQ(ProvaKsPDF::CurrentFontSize(doc), 10);
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "CourierNew");
  doc.SetFont("Courier", 14, 1, 0);
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "CourierNew,Bold");
  doc.SetFont("cOURIER new", 0, 0, 0);
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "CourierNew");
  EXPECT_EQ(ProvaKsPDF::CurrentFontSize(doc), 14);
  doc.SetFont("helvetica", 9, 3, 0);
  EXPECT_EQ(ProvaKsPDF::CurrentRecord(doc).BaseFont, "Arial,BoldItalic");
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial,BoldItalic");
  doc.SetFont("Arial", 10, 4, 0);
  doc.SetFont("Arial", 10, 0, 0);
  doc.SetFont("Times New Roman", 12, 0, 0);
  doc.SetFont("Times", 12, 0, 0);
  // 722 is the width of A in Times New Roman, so the short name "Times" led to the same metrics.
  EXPECT_EQ(ProvaKsPDF::CurrentRecord(doc).Widths['A'], 722);
  doc.SetFont("ZapfDingbats", 12, 0, 0);
  doc.SetFont("ZapfDingbats", 12, 0, 238);
  // The six are CourierNew plain and bold, Arial bold italic and plain, TimesNewRoman and
  // ZapfDingbats. Style 4 shares the record of plain Arial, and charset 238 makes no second
  // ZapfDingbats.
  EXPECT_EQ(ProvaKsPDF::FontCount(doc), 6u);
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(test::qpdfCheck(percorso), 0);
}

// An unknown family is drawn as Arial under Arial's resource name, so the
// text always names a font the page resources hold.
TEST_F(Font, UnaFamigliaSconosciutaEArial) {
  ksPDF doc;
  doc.BeginDoc(percorso);
  doc.SetFont("Arial", 10, 0, 0);
  doc.SetFont("Verdana", 10, 0, 0);
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial");
  doc.SetFont("Comic Sans", 10, 1, 0);
  EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial,Bold");
  // Verdana reuses the plain Arial record made just before it, and Comic Sans adds the bold one,
  // so the style survives the change of family.
  EXPECT_EQ(ProvaKsPDF::FontCount(doc), 2u);
  ASSERT_TRUE(doc.EndDoc());
}

}  // namespace
}  // namespace pdf
