#include <gtest/gtest.h>

#include <sched.h>

#include <fstream>
#include <random>
#include <string>

#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::leggiFile;
using test::oggetto;

// Page operators varied enough to fill every width of the LZW code table.
std::string operatoriPagina() {
  std::mt19937 generatore(7);
  std::string operatori;
  for (int i = 0; i < 6000; ++i) {
    if (i > 0) operatori += '\r';
    operatori += std::to_string(generatore() % 600) + " " + std::to_string(generatore() % 800) +
                 (i % 3 ? " l" : " m");
  }
  return operatori;
}

class Filtri : public ::testing::Test {
 protected:
  // Writes one page with the given operators under the text compression
  // flags and returns the file; the page content is object 5.
  std::string scrivi(int32_t flag, const std::string& operatori) {
    ksPDF doc;
    doc.SetCompression(flag, 0, 0);
    doc.BeginDoc(percorso);
    int32_t n = 0;
    doc.BeginPage(n);
    ProvaKsPDF::AddToContent(doc, operatori);
    EXPECT_TRUE(doc.EndDoc());
    return leggiFile(percorso);
  }

  test::CartellaProva cartella;
  std::string percorso = cartella.percorso("filtri.pdf");
};

TEST_F(Filtri, OgniFiltroEOrdineSiDecodificaNellaPagina) {
  const std::string operatori = operatoriPagina();
  const std::string contenuto = "1 0 0 -1 0 842 cm \r" + operatori + "\r";
  const struct {
    int32_t flag;
    const char* filtro;
  } casi[] = {
      {0, ""},
      {1, "/Filter [/RunLengthDecode ]\n"},
      {2, "/Filter [/FlateDecode ]\n"},
      {2 + 0x500, "/Filter [/FlateDecode ]\n"},
      {2 + 0xF00, "/Filter [/FlateDecode ]\n"},
      {4, "/Filter [/LZWDecode ]\n"},
      {4 + 0x100, "/Filter [/LZWDecode ]\n"},
      {4 + 0x200, "/Filter [/LZWDecode ]\n"},
      {4 + 0x300, "/Filter [/LZWDecode ]\n"},
      {4 + 0x900, "/Filter [/LZWDecode ]\n"},
      {8, "/Filter [/ASCII85Decode ]\n"},
      {16, "/Filter [/ASCIIHexDecode ]\n"},
      {2 + 8, "/Filter [/ASCII85Decode /FlateDecode ]\n"},
      {1 + 2 + 4 + 8 + 16 + 32 + 64 + 128,
       "/Filter [/ASCIIHexDecode /ASCII85Decode /LZWDecode /FlateDecode /RunLengthDecode ]\n"},
  };
  for (const auto& caso : casi) {
    const std::string file = scrivi(caso.flag, operatori);
    EXPECT_TRUE(oggetto(file, 5).starts_with(std::string("5 0 obj\n<<\n") + caso.filtro + "/Length "))
        << caso.flag;
    EXPECT_EQ(test::streamDecodificato(percorso, 5), contenuto) << caso.flag;
    EXPECT_EQ(test::qpdfCheck(percorso), 0) << caso.flag;
  }
}

TEST_F(Filtri, IlContenutoFlateEUnoStreamZlibColSuoChecksum) {
  const std::string file = scrivi(2, "0 0 m");
  const std::string contenuto = oggetto(file, 5);
  const std::size_t lunghezza = contenuto.find("/Length ") + 8;
  const std::size_t fine = contenuto.find(" >>\rstream\n");
  EXPECT_TRUE(contenuto.starts_with("5 0 obj\n<<\n/Filter [/FlateDecode ]\n/Length "));
  const std::string dati = contenuto.substr(fine + 11, std::stoul(contenuto.substr(lunghezza, fine - lunghezza)));
  EXPECT_EQ(contenuto.substr(fine + 11 + dati.size()), "\nendstream\nendobj\n");
  EXPECT_EQ(dati.substr(0, 2), "\x78\x5E");
  EXPECT_EQ(dati.substr(dati.size() - 4), "\x39\x6C\x04\x95");
}

// The shortest streams are written whole, dictionary closed: a stream of
// fewer than two bytes must not leave the file corrupt.
TEST_F(Filtri, GliStreamDiMenoDiDueByteSiScrivonoInteri) {
  for (int32_t flag : {0, 2}) {
    ksPDF doc;
    doc.SetCompression(flag, 0, 0);
    doc.BeginDoc(percorso);
    const int32_t vuoto = ProvaKsPDF::StreamObject(doc, "");
    const int32_t unByte = ProvaKsPDF::StreamObject(doc, "x");
    ASSERT_TRUE(doc.EndDoc());
    const std::string file = leggiFile(percorso);
    if (flag == 0) {
      EXPECT_EQ(oggetto(file, vuoto), "4 0 obj\n<<\n/Length 0 >>\rstream\n\nendstream\nendobj\n");
      EXPECT_EQ(oggetto(file, unByte), "5 0 obj\n<<\n/Length 1 >>\rstream\nx\nendstream\nendobj\n");
    }
    EXPECT_EQ(test::streamDecodificato(percorso, unByte), "x");
    EXPECT_EQ(test::qpdfCheck(percorso), 0);
  }
}

// Data that already carries a filter is not compressed again; the filters
// of the category are listed last applied first.
TEST_F(Filtri, FiltriPredefinitiECategorie) {
  const struct {
    int32_t testo, immagine, file;
    const char* preset;
    StreamCategory categoria;
    int32_t lunghezzaFont;
    const char* righe;
  } casi[] = {
      {0, 2, 0, "/FlateDecode", StreamCategory::Image, 0, "/Filter /FlateDecode\n/Length 4 >>\rstream\nDATI\n"},
      {0, 8, 0, "/DCTDecode ", StreamCategory::Image, 0, "/Filter [/ASCII85Decode /DCTDecode ]\n/Length 7 >>\rstream\n"},
      {2 + 8, 0, 0, "none", StreamCategory::Text, 0, "<<\n/Length 4 >>\rstream\nDATI\n"},
      {0, 0, 16, "", StreamCategory::EmbeddedFile, 4, "/Filter [/ASCIIHexDecode ]\n/Length1 4\n/Length 8 >>\rstream\n44415449\n"},
  };
  for (const auto& caso : casi) {
    ksPDF doc;
    doc.SetCompression(caso.testo, caso.immagine, caso.file);
    doc.BeginDoc(percorso);
    const int32_t n = ProvaKsPDF::StreamObject(doc, "DATI", caso.preset, caso.lunghezzaFont, caso.categoria);
    ASSERT_TRUE(doc.EndDoc());
    const std::string stream = oggetto(leggiFile(percorso), n);
    EXPECT_NE(stream.find(caso.righe), std::string::npos) << caso.preset << "\n" << stream;
  }
}

// A 100-page document, as a month of receipts makes, with and without compression.
TEST_F(Filtri, CentoPagineConESenzaCompressione) {
  for (int32_t flag : {0, 2}) {
    ksPDF doc;
    doc.SetCompression(flag, 0, 0);
    doc.BeginDoc(percorso);
    doc.SetFont("Arial", 10, 0, 0);
    for (int pagina = 0; pagina < 100; ++pagina) {
      int32_t n = 0;
      doc.BeginPage(n);
      ProvaKsPDF::AddToContent(doc, "BT /" + ProvaKsPDF::ResourcePrefix(doc) + "Arial 10 Tf 1 0 0 -1 50 " +
                                        std::to_string(100 + pagina) + " Tm (Ricevuta " + std::to_string(n) +
                                        ") Tj ET");
    }
    ASSERT_TRUE(doc.EndDoc());
    EXPECT_EQ(test::qpdfCheck(percorso), 0);
    const std::string info = test::esegui("pdfinfo " + percorso).uscita;
    EXPECT_NE(info.find("Pages:           100\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Producer:        ksPDF Library 2017.1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         Brivanto\n"), std::string::npos) << info;
    const std::string testo = test::esegui("pdftotext -f 100 -l 100 " + percorso + " -").uscita;
    EXPECT_NE(testo.find("Ricevuta 100"), std::string::npos) << testo;
  }
}

// From the second page a page's content is compressed while the next one is
// drawn: the objects written meanwhile (a font met on the next page), pages
// put before others and an abort with a page still compressing leave whole
// files.
TEST_F(Filtri, LePagineCompresseMentreSiDisegnaLaSuccessivaDannoFileInteri) {
  const auto pagina = [](ksPDF& doc, int32_t posizione, const char* carattere, const char* testo) {
    doc.BeginPage(posizione);
    doc.SetFont(carattere, 12, 0, 0);
    doc.DrawText(50, 100, testo, 0);
  };
  ksPDF doc;
  doc.SetCompression(2, 0, 0);
  doc.BeginDoc(percorso);
  pagina(doc, 0, "Arial", "uno");
  pagina(doc, 0, "Arial", "due");
  pagina(doc, 0, "Times", "tre");
  pagina(doc, 1, "Courier", "quattro");
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(test::qpdfCheck(percorso), 0) << test::esegui("qpdf --check " + percorso).uscita;
  EXPECT_EQ(test::esegui("pdftotext " + percorso + " -").uscita, "quattro\n\n\funo\n\n\fdue\n\n\ftre\n\n\f");

  const std::string altro = cartella.percorso("altro.pdf");
  doc.BeginDoc(altro);
  pagina(doc, 0, "Arial", "uno");
  pagina(doc, 0, "Arial", "due");
  pagina(doc, 0, "Arial", "tre");
  doc.Abort();
  doc.SetCompression(2, 0, 0);
  doc.BeginDoc(altro);
  pagina(doc, 0, "Arial", "cinque");
  pagina(doc, 0, "Arial", "sei");
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(test::qpdfCheck(altro), 0);
  EXPECT_EQ(test::esegui("pdftotext " + altro + " -").uscita, "cinque\n\n\fsei\n\n\f");
}

// The threads of this process.
int threadDelProcesso() {
  std::ifstream stato("/proc/self/status");
  for (std::string riga; std::getline(stato, riga);)
    if (riga.rfind("Threads:", 0) == 0) return std::stoi(riga.substr(8));
  return -1;
}

// On one core a thread of its own would only add switches: the pages'
// contents are compressed in line, and the file is the same; on more
// cores the thread is there from the second page.
TEST_F(Filtri, SuUnSoloCoreLePagineSiComprimonoSenzaUnThreadInPiu) {
  cpu_set_t tutti;
  ASSERT_EQ(sched_getaffinity(0, sizeof tutti, &tutti), 0);
  int primo = 0;
  while (!CPU_ISSET(primo, &tutti)) ++primo;
  cpu_set_t uno;
  CPU_ZERO(&uno);
  CPU_SET(primo, &uno);
  for (const bool unCore : {true, false}) {
    if (!unCore && CPU_COUNT(&tutti) < 2) continue;
    ASSERT_EQ(sched_setaffinity(0, sizeof uno, unCore ? &uno : &tutti), 0);
    const int prima = threadDelProcesso();
    ksPDF doc;
    doc.SetCompression(2, 0, 0);
    doc.BeginDoc(percorso);
    for (const char* testo : {"uno", "due", "tre"}) {
      int32_t n = 0;
      doc.BeginPage(n);
      doc.SetFont("Arial", 12, 0, 0);
      doc.DrawText(50, 100, testo, 0);
    }
    const int durante = threadDelProcesso();
    const bool scritto = doc.EndDoc();
    ASSERT_EQ(sched_setaffinity(0, sizeof tutti, &tutti), 0);
    ASSERT_TRUE(scritto);
    EXPECT_EQ(durante - prima, unCore ? 0 : 1) << (unCore ? "one core" : "all cores");
    EXPECT_EQ(test::qpdfCheck(percorso), 0);
    EXPECT_EQ(test::esegui("pdftotext " + percorso + " -").uscita, "uno\n\n\fdue\n\n\ftre\n\n\f");
  }
}

}  // namespace
}  // namespace pdf
