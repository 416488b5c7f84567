/*
 * Checks the files ksPDF writes, from header to trailer, and the state the object keeps between
 * calls: errors, pages, scale and paper. The fixture fixes the clock, so dates and identifiers can
 * be compared byte for byte. Most tests write through scrivi, which also runs qpdf on the result,
 * then compare single objects by number. Those numbers follow the order of writing: three fixed
 * objects, then two for each page as it closes, then metadata, catalogue and document information.
 * Fonts, when set, would take numbers too and shift the ones after them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::leggiFile;
using test::oggetto;
using test::qpdfCheck;

// The comment line of 0xFF bytes tells other programs that the file is binary. The version takes
// up the first nine bytes with its line break, which the version tests rely on.
const std::string intestazione = std::string("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% ksPDF Library 2017.1\n");
// Must agree with trentunoGennaio, since the trailer's identifier is made from this text as well.
const std::string dataCreazione = "D:20260131143055+01'00'";

std::tm trentunoGennaio() {
  std::tm ora{};
  // tm counts years from 1900 and months from 0, so January 2026 is 126 and 0.
  ora.tm_year = 2026 - 1900;
  ora.tm_mon = 0;
  ora.tm_mday = 31;
  ora.tm_hour = 14;
  ora.tm_min = 30;
  ora.tm_sec = 55;
  return ora;
}

class Documento : public ::testing::Test {
 protected:
  Documento() { servizi.Clock = trentunoGennaio; }

  // The checks in here are EXPECTs, so the path is returned even after a failure and the caller's
  // own checks still run.
  std::string scrivi(const std::function<void(ksPDF&)>& disegna, const std::string& nome = "prova.pdf") {
    const std::string percorso = cartella.percorso(nome);
    ksPDF doc(servizi);
    EXPECT_EQ(doc.BeginDoc(percorso), percorso);
    disegna(doc);
    EXPECT_TRUE(doc.EndDoc());
    EXPECT_EQ(qpdfCheck(percorso), 0) << test::esegui("qpdf --check " + percorso).uscita;
    return percorso;
  }

  Services servizi;
  test::CartellaProva cartella;
};

// Checks the cross-reference table and the trailer against the file itself
// and returns the number of objects.
int controllaXref(const std::string& file) {
  // The leading line break keeps "startxref" from matching, and the + 1 moves on to the x of xref.
  const std::size_t xref = file.rfind("\nxref\n") + 1;
  EXPECT_EQ(file.substr(file.rfind("startxref\n")), "startxref\n" + std::to_string(xref) + "\n%%EOF\n");
  const std::size_t a = file.find('\n', xref + 5);
  // The subsection line "0 N" starts at xref + 5, after "xref\n", so N starts at xref + 7 and runs
  // to the line break at a.
  const int dimensione = std::stoi(file.substr(xref + 7, a - xref - 7));
  EXPECT_EQ(file.substr(xref, a + 1 - xref), "xref\n0 " + std::to_string(dimensione) + "\n");
  EXPECT_EQ(file.substr(a + 1, 20), "0000000000 65535 f\r\n");
  for (int n = 1; n < dimensione; ++n) {
    // Each entry takes exactly 20 bytes, so entry n starts 20 * n bytes after entry 0, the head of
    // the free list.
    const std::string riga = file.substr(a + 1 + 20 * n, 20);
    EXPECT_EQ(riga.substr(10), " 00000 n\r\n");
    const std::size_t offset = std::stoul(riga.substr(0, 10));
    // The 7 is the length of " 0 obj\n": the offset must land on the first digit of the object's
    // own number.
    EXPECT_EQ(file.substr(offset, std::to_string(n).size() + 7), std::to_string(n) + " 0 obj\n") << n;
  }
  EXPECT_EQ(file.substr(a + 1 + 20 * dimensione, 8), "trailer\n");
  // The size counts entry 0, which is no object.
  return dimensione - 1;
}

TEST_F(Documento, UnaPaginaVuotaHaLaStrutturaEsatta) {
  const std::string file = leggiFile(scrivi([](ksPDF& doc) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.EndPage();
  }));
  EXPECT_EQ(file.substr(0, intestazione.size()), intestazione);
  // The 19 bytes are the matrix line with its blank and carriage return; the line break before
  // endstream is not counted. The matrix turns the y axis over, so y runs down from the top of a
  // page 842 points high.
  EXPECT_EQ(oggetto(file, 5), "5 0 obj\n<<\n/Length 19 >>\rstream\n1 0 0 -1 0 842 cm \r\nendstream\nendobj\n");
  EXPECT_EQ(oggetto(file, 4),
            "4 0 obj\n<< /Type /Page /Contents 5 0 R \n/Parent 1 0 R \r/MediaBox [0 0 596 842]\r"
            "/CropBox [0 0 596 842]\r/BleedBox [0 0 596 842]\r/Resources 2 0 R>>\nendobj\n");
  EXPECT_EQ(oggetto(file, 3), "3 0 obj\n<< /ProcSet [/PDF /Text]\r>>\nendobj\n");
  EXPECT_EQ(oggetto(file, 2), "2 0 obj\n<< /ProcSet [/PDF /Text]\r>>\nendobj\n");
  EXPECT_EQ(oggetto(file, 1), "1 0 obj\n<<\r/Type /Pages /Count 1\r/Kids [4 0 R ] \r>>\nendobj\n");
  EXPECT_EQ(oggetto(file, 7),
            "7 0 obj\n<< /Type /Catalog\r/Pages 1 0 R\n/Metadata 6 0 R\n/ViewerPreferences <<  >>\n>>\nendobj\n");
  EXPECT_EQ(oggetto(file, 8),
            "8 0 obj\n<<\r/Title (\\(senza titolo\\))\r/Author (Software)\r/Creator (Brivanto)\r"
            "/Producer (ksPDF Library 2017.1)\r/CreationDate (" + dataCreazione + ")\r/Subject ()\r/Keywords ()\r>>\n"
            "endobj\n");
  EXPECT_EQ(controllaXref(file), 8);
  // The bytes of dataCreazione in hexadecimal, starting with 44 for D and 3A for the colon. Size 9
  // is the eight objects plus entry 0.
  const std::string id = "443A32303236303133313134333035352B303127303027";
  EXPECT_NE(file.find("trailer\n<< /Size 9 /Info 8 0 R /Root 7 0 R\n/ID [<" + id + "><" + id + ">] \n>>\n"),
            std::string::npos);
}

TEST_F(Documento, IMetadatiSonoIlPacchettoXmpMaiFiltrato) {
  const std::string percorso = cartella.percorso("xmp.pdf");
  ksPDF doc(servizi);
  // Compression is asked for so that the missing /Filter below means something: the metadata stay
  // plain even when other streams may be filtered.
  doc.SetCompression(2 + 8, 0, 0);
  doc.BeginDoc(percorso);
  ASSERT_TRUE(doc.EndDoc());
  // No page was begun, yet EndDoc writes a blank one as objects 4 and 5, so the metadata are
  // object 6 here as well.
  const std::string metadati = oggetto(leggiFile(percorso), 6);
  EXPECT_EQ(metadati.find("/Filter"), std::string::npos);
  EXPECT_NE(metadati.find("<< /Type /Metadata /Subtype /XML\n/Length "), std::string::npos);
  const std::string xmp = test::streamDecodificato(percorso, 6);
  EXPECT_EQ(std::count(xmp.begin(), xmp.end(), '\r'), 17);
  EXPECT_EQ(xmp.substr(0, 51), "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\r");
  for (const char* riga : {
           "\r     <dc:title><rdf:Alt><rdf:li xml:lang='x-default'>(senza titolo)</rdf:li></rdf:Alt></dc:title>\r",
           "\r     <dc:creator><rdf:Seq><rdf:li>Software</rdf:li></rdf:Seq></dc:creator>\r",
           "\r     <pdf:Producer>ksPDF Library 2017.1</pdf:Producer>\r",
           "\r    <xap:CreateDate>2026-01-31T14:30:55+01:00</xap:CreateDate>\r",
           "\r    <xap:CreatorTool>Brivanto</xap:CreatorTool>\r",
       })
    EXPECT_NE(xmp.find(riga), std::string::npos) << riga;
  EXPECT_TRUE(xmp.ends_with("\r  </rdf:Description>\r</rdf:RDF>\r<?xpacket end='r'?>"));
  EXPECT_EQ(qpdfCheck(percorso), 0);
}

TEST_F(Documento, EndDocDaSoloScriveUnaPaginaBiancaDelFoglioCorrente) {
  const std::string file = leggiFile(scrivi([](ksPDF& doc) { doc.SetPaperSize(1, 0, 0); }));
  // Paper 1 is the default sheet on its side. The matrix must follow the new height, 596, or the
  // page would be drawn out of place.
  EXPECT_NE(oggetto(file, 4).find("/MediaBox [0 0 842 596]"), std::string::npos);
  EXPECT_NE(oggetto(file, 5).find("1 0 0 -1 0 596 cm \r"), std::string::npos);
}

// Pages are numbered as they close; the page tree lists them in position order.
TEST_F(Documento, LePagineSiChiudonoInOrdineESiInserisconoInUnaPosizione) {
  const std::string file = leggiFile(scrivi([](ksPDF& doc) {
    int32_t n = 0;
    doc.BeginPage(n);
    EXPECT_EQ(n, 1);
    // BeginPage left the position in n, so it goes back to 0 to append again. This call also
    // closes the first page, and the second EndPage below has nothing left to close.
    n = 0;
    doc.BeginPage(n);
    doc.EndPage();
    doc.EndPage();
    n = 1;
    EXPECT_EQ(doc.BeginPage(n), 1);
    n = 0;
    doc.BeginPage(n);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(doc.PageCount(), 4);
  }));
  // The pages close as objects 4, 6, 8 and 10, each followed by its content stream. The third was
  // inserted at position 1, so 8 comes first in the tree.
  EXPECT_NE(oggetto(file, 1).find("/Count 4\r/Kids [8 0 R 4 0 R 6 0 R 10 0 R ] \r"), std::string::npos);
  EXPECT_EQ(controllaXref(file), 3 + 2 * 4 + 3);
  EXPECT_EQ(test::esegui("pdfinfo " + cartella.percorso("prova.pdf") + " | grep Pages").uscita,
            "Pages:           4\n");
}

TEST_F(Documento, GliOperatoriFuoriPaginaNonLascianoTraccia) {
  const std::string file = leggiFile(scrivi([](ksPDF& doc) {
    int32_t n = 0;
    doc.BeginPage(n);
    ProvaKsPDF::AddToContent(doc, "0 0 m");
    doc.EndPage();
    ProvaKsPDF::AddToContent(doc, "9 9 m");
  }));
  // The page's own operator adds the 6 bytes of "0 0 m\r" to the 19 of the matrix.
  EXPECT_NE(oggetto(file, 5).find("/Length 25 >>\rstream\n1 0 0 -1 0 842 cm \r0 0 m\r\nendstream"),
            std::string::npos);
  EXPECT_EQ(file.find("9 9 m"), std::string::npos);
}

TEST_F(Documento, LaVersioneSiAlzaSulPostoSeRichiesta) {
  const std::string file = leggiFile(scrivi([](ksPDF& doc) {
    // Each step is added to 1.3, so 2 gives 1.5; the lower requests that follow must not bring it
    // down.
    doc.SetMinVersion(2);
    doc.SetMinVersion(1);
    doc.SetMinVersion(-3);
  }));
  EXPECT_EQ(file.substr(0, 9), "%PDF-1.5\n");
  // The new version has the length of the old one, so nothing after it moves and the offsets stay
  // right.
  EXPECT_EQ(file.substr(9, intestazione.size() - 9), intestazione.substr(9));
  controllaXref(file);
}

// The file is written in large blocks: a document of several blocks keeps
// every offset of its cross-reference table, and the version raised at the
// end is written over the first block.
TEST_F(Documento, UnDocumentoDiPiuBlocchiHaOffsetEsattiEVersioneAlzata) {
  constexpr int pagine = 2500;
  const std::string file = leggiFile(scrivi([](ksPDF& doc) {
    doc.SetMinVersion(1);
    for (int pagina = 0; pagina < pagine; ++pagina) {
      int32_t n = 0;
      // Each call closes the page before it, and EndDoc closes the last.
      doc.BeginPage(n);
    }
  }));
  // Guards the test itself: a smaller file might fit in a single block and prove nothing.
  EXPECT_GT(file.size(), 600'000u);
  EXPECT_EQ(file.substr(0, 9), "%PDF-1.4\n");
  EXPECT_EQ(controllaXref(file), 3 + 2 * pagine + 3);
}

TEST_F(Documento, UnDocumentoSenzaNomeVaNellaCartellaCorrente) {
  const auto prima = std::filesystem::current_path();
  std::filesystem::current_path(cartella.percorso(""));
  ksPDF doc(servizi);
  const std::string nome = doc.BeginDoc("");
  ASSERT_TRUE(doc.EndDoc());
  // The working directory belongs to the whole process, so it is put back before the fixture
  // deletes the folder.
  std::filesystem::current_path(prima);
  ASSERT_EQ(nome.size(), 11u);
  EXPECT_EQ(nome[0], '~');
  // The name is a tilde, six uppercase hexadecimal digits at positions 1 to 6, and then ".pdf", 11
  // characters in all.
  EXPECT_EQ(nome.find_first_not_of("0123456789ABCDEF", 1), 7u);
  EXPECT_EQ(nome.substr(7), ".pdf");
  EXPECT_EQ(qpdfCheck(cartella.percorso(nome)), 0);
}

TEST_F(Documento, UnFileCheNonSiCreaSiRegistraSenzaEccezioni) {
  const std::string percorso = cartella.percorso("manca/prova.pdf");
  ksPDF doc(servizi);
  EXPECT_EQ(doc.BeginDoc(percorso), "");
  EXPECT_EQ(doc.ErrNumber(), ENOENT);
  EXPECT_EQ(doc.ErrSource(), "ksPDF.BeginDoc");
  EXPECT_EQ(doc.ErrDescription(), std::generic_category().message(ENOENT) + " - " + percorso);
  // The BeginDoc failure has been read above, so the next one may take its place. Reading
  // ErrSource alone is enough for that, as the EndDoc failure further down shows.
  doc.SetFont("Arial", 10, 0, 0);
  int32_t n = 0;
  doc.BeginPage(n);
  doc.EndPage();
  EXPECT_EQ(doc.ErrSource(), "ksPDF.SetFont");
  EXPECT_FALSE(doc.EndDoc());
  EXPECT_EQ(doc.ErrSource(), "ksPDF.EndDoc");
  EXPECT_FALSE(std::filesystem::exists(percorso));
}

// The first failure of a document is what the caller must see: the later
// ones it causes do not replace it until it has been read.
TEST_F(Documento, IlPrimoErroreRestaFinoAQuandoSiLegge) {
  const std::string percorso = cartella.percorso("manca/prova.pdf");
  const std::string mancaCartella = std::generic_category().message(ENOENT) + " - " + percorso;
  ksPDF doc(servizi);
  doc.BeginDoc(percorso);
  int32_t n = 0;
  doc.BeginPage(n);
  // EndDoc fails too, but the error read next must still be the one from BeginDoc.
  EXPECT_FALSE(doc.EndDoc());
  EXPECT_EQ(doc.ErrNumber(), ENOENT);
  EXPECT_EQ(doc.ErrSource(), "ksPDF.BeginDoc");
  EXPECT_EQ(doc.ErrDescription(), mancaCartella);
  EXPECT_FALSE(doc.EndDoc());
  // Now that the first error has been read, the second EndDoc records its own: there is no open
  // file to close.
  EXPECT_EQ(doc.ErrNumber(), EBADF);
  EXPECT_EQ(doc.ErrSource(), "ksPDF.EndDoc");
  doc.Abort();
  EXPECT_EQ(doc.ErrNumber(), 0);
  doc.BeginDoc(percorso);
  EXPECT_EQ(doc.ErrDescription(), mancaCartella);
}

TEST_F(Documento, IlDiscoPienoLoRiportaEndDoc) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ksPDF doc(servizi);
  // On Linux this device opens normally and refuses every write with ENOSPC, so the failure can
  // only show once data are written out.
  EXPECT_EQ(doc.BeginDoc("/dev/full"), "/dev/full");
  EXPECT_FALSE(doc.EndDoc());
  EXPECT_EQ(doc.ErrNumber(), ENOSPC);
}

TEST_F(Documento, AbortLasciaIlFileParzialeEAzzeraLOggetto) {
  const std::string percorso = cartella.percorso("parziale.pdf");
  ksPDF doc(servizi);
  doc.SetScale(3, 1);
  doc.BeginDoc(percorso);
  int32_t n = 0;
  doc.BeginPage(n);
  doc.Abort();
  // The page still open is dropped, and the header alone reaches the file.
  EXPECT_EQ(leggiFile(percorso), intestazione);
  EXPECT_EQ(doc.OutputPath(), "");
  EXPECT_EQ(doc.PageCount(), 0);
  // The width is 596 points again, not the 21.03 of the centimetre scale set above, so Abort
  // resets the scale as well.
  EXPECT_FLOAT_EQ(doc.GetPageWidth(false), 596);
  const std::string nuovo = cartella.percorso("nuovo.pdf");
  EXPECT_EQ(doc.BeginDoc(nuovo), nuovo);
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(controllaXref(leggiFile(nuovo)), 8);
  EXPECT_EQ(qpdfCheck(nuovo), 0);
}

TEST_F(Documento, ScalaEFormatiCarta) {
  ksPDF doc(servizi);
  doc.SetScale(3, 1);
  EXPECT_NEAR(doc.GetPageWidth(false), 21.0256, 0.0001);
  EXPECT_NEAR(doc.GetPageHeight(true), 29.7039, 0.0001);
  // Code 255 takes the size from the other two arguments in the current unit: 21 cm times
  // 28.346457 is 595.2756 points.
  doc.SetPaperSize(255, 21, 29.7f);
  EXPECT_NEAR(doc.GetPageWidth(false) * 28.346457, 595.2756, 0.001);
  EXPECT_NEAR(doc.GetPageHeight(false) * 28.346457, 841.8898, 0.001);
  doc.SetScale(0, 1);
  const struct {
    int32_t codice;
    float larghezza, altezza;
  } carte[] = {{2, 421, 596}, {9, 792, 612}, {17, 756, 522}, {-2, 842, 1192}, {-8, 2384, 3371}, {99, 2384, 3371}};
  for (const auto& carta : carte) {
    doc.SetPaperSize(carta.codice, 0, 0);
    EXPECT_EQ(doc.GetPageWidth(false), carta.larghezza) << carta.codice;
    EXPECT_EQ(doc.GetPageHeight(false), carta.altezza) << carta.codice;
  }
  doc.SetScale(2, 0);
  doc.SetXY(10, 20);
  EXPECT_FLOAT_EQ(doc.GetY(), 20);
  // An unknown scale is ignored together with its second argument, so Y stays 20.
  doc.SetScale(7, 3);
  EXPECT_FLOAT_EQ(doc.GetY(), 20);
  doc.SetScale(255, 2);
  // With 255 the second argument is the number of points in a unit. The 20 mm set earlier are
  // 56.693 points, and half of that is 28.346.
  EXPECT_NEAR(doc.GetY(), 28.346455, 0.0001);
}

TEST_F(Documento, OggettiAzzeratiNelloStessoSecondoHannoLoStessoIdentificativo) {
  ksPDF primo(servizi), secondo(servizi);
  EXPECT_EQ(ProvaKsPDF::CreationDate(primo), dataCreazione);
  EXPECT_EQ(ProvaKsPDF::CreationDate(secondo), dataCreazione);
  EXPECT_EQ(ProvaKsPDF::ResourcePrefix(primo).front(), 'A');
  EXPECT_EQ(ProvaKsPDF::ResourcePrefix(primo).back(), '+');
}

TEST_F(Documento, OpenDocPassaIlFileAllApritoreDellApplicazione) {
  std::vector<std::string> aperti;
  servizi.Opener = [&](const std::string& percorso) { aperti.push_back(percorso); };
  ksPDF vuoto(servizi);
  // With no document written there is no path to pass on, so this call must add nothing to aperti.
  vuoto.OpenDoc();
  const std::string percorso = scrivi([](ksPDF&) {});
  ksPDF doc(servizi);
  doc.BeginDoc(percorso);
  doc.EndDoc();
  doc.OpenDoc();
  EXPECT_EQ(aperti, std::vector<std::string>{percorso});
}

}  // namespace
}  // namespace pdf
