#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "componi_pdf.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::aggiornaPdf;
using test::componiPdf;
using test::flusso;
using test::leggiFile;
using test::scriviFile;

struct Info {
  int32_t pagine;
  std::string titolo, soggetto, autore;
  int16_t cifrato = 7, pdfa = 7;
};

Info leggiInfo(ksPDF& doc, const std::string& percorso) {
  Info info;
  info.pagine = doc.GetInfo(percorso, info.titolo, info.soggetto, info.autore, info.cifrato, info.pdfa);
  return info;
}

class Lettore : public ::testing::Test {
 protected:
  void SetUp() override {
    modello = cartella.percorso("modello.pdf");
    test::scriviModello(modello, {"MODELLO PAGINA UNO", "MODELLO PAGINA DUE"});
  }

  // A copy of a file rewritten by qpdf with the given options.
  std::string qpdf(const std::string& opzioni, const std::string& nome, const std::string& da = "") {
    const std::string uscita = cartella.percorso(nome);
    const test::EsitoComando esito =
        test::esegui("qpdf " + opzioni + " '" + (da.empty() ? modello : da) + "' '" + uscita + "'");
    EXPECT_TRUE(esito.codice == 0 || esito.codice == 3) << esito.uscita;
    return uscita;
  }

  std::string scrivi(const std::string& nome, const std::string& byte) {
    const std::string percorso = cartella.percorso(nome);
    scriviFile(percorso, byte);
    return percorso;
  }

  // Places the source's first page on a new document written to uscita, which
  // qpdf must find clean, with no failure recorded; returns the source's facts.
  Info importaPrimaPagina(const std::string& sorgente) {
    ksPDF doc;
    doc.BeginDoc(uscita);
    const Info info = leggiInfo(doc, sorgente);
    int32_t n = 0;
    doc.BeginPage(n);
    doc.ImportPage(sorgente, 1, 0, 0, 0, 0);
    EXPECT_TRUE(doc.EndDoc());
    EXPECT_EQ(doc.ErrNumber(), 0) << doc.ErrDescription();
    EXPECT_EQ(test::qpdfCheck(uscita), 0) << test::esegui("qpdf --check " + uscita).uscita;
    return info;
  }

  test::CartellaProva cartella;
  std::string modello;
  const std::string uscita = cartella.percorso("uscita.pdf");
};

TEST_F(Lettore, OgniFormaDiRiferimentiIncrociatiDaPagineEInfo) {
  const std::string forme[] = {
      modello,
      qpdf("--object-streams=generate", "flussi.pdf"),
      qpdf("--qdf --object-streams=disable", "qdf.pdf"),
      qpdf("--qdf --object-streams=generate", "qdf-flussi.pdf"),
  };
  for (const std::string& percorso : forme) {
    ksPDF doc;
    const Info info = leggiInfo(doc, percorso);
    EXPECT_EQ(info.pagine, 2) << percorso;
    EXPECT_EQ(info.titolo, "(senza titolo)") << percorso;
    EXPECT_EQ(info.autore, "Software");
    EXPECT_EQ(info.soggetto, "");
    EXPECT_EQ(info.cifrato, 0);
    EXPECT_EQ(info.pdfa, 0);
    EXPECT_EQ(doc.ErrNumber(), 0) << doc.ErrDescription();
  }
}

// The table built from a cross-reference stream (W 1 2 1, PNG predictor 12
// with 4 columns) matches qpdf's reading of it entry by entry.
TEST_F(Lettore, LeRigheDelloStreamDeiRiferimentiCoincidonoConQpdf) {
  const std::string flussi = qpdf("--object-streams=generate", "flussi.pdf");
  ASSERT_NE(leggiFile(flussi).find("/DecodeParms << /Columns 4 /Predictor 12 >> /W [ 1 2 1 ]"), std::string::npos);
  PdfReader lettore;
  ASSERT_EQ(lettore.GetInfo(flussi, [](const ReadError& e) { ADD_FAILURE() << e.what(); }), 2);
  const std::string xref = test::esegui("qpdf --show-xref '" + flussi + "'").uscita;
  const std::regex riga(R"((\d+)/0: (?:uncompressed; offset = (\d+)|compressed; stream = (\d+), index = (\d+)))");
  int righe = 0, compressi = 0;
  for (std::sregex_iterator r(xref.begin(), xref.end(), riga), fine; r != fine; ++r, ++righe) {
    const SourceXrefEntry& voce = lettore.Current()->Xref.at(std::stoi((*r)[1]));
    if ((*r)[2].matched) {
      EXPECT_EQ(voce.Kind, 1);
      EXPECT_EQ(voce.Offset, std::stoull((*r)[2]));
    } else {
      ++compressi;
      EXPECT_EQ(voce.Kind, 2);
      EXPECT_EQ(voce.StreamNumber, std::stoi((*r)[3]));
      EXPECT_EQ(voce.StreamIndex, std::stoi((*r)[4]));
    }
  }
  EXPECT_GT(compressi, 3);
  EXPECT_EQ(lettore.Current()->Xref.size(), static_cast<std::size_t>(righe));
}

// An update appended to a classic table and to a cross-reference stream,
// its own table in three subsections: a new catalog whose page tree holds
// the first page alone, and a new title. The newer section's objects win and
// the older ones are still found.
TEST_F(Lettore, LAggiornamentoIncrementaleLeggeGliOggettiDallaSezionePiuRecente) {
  for (const std::string& base : {modello, qpdf("--object-streams=generate", "flussi.pdf")}) {
    const std::string file = leggiFile(base);
    std::smatch info, radice;
    ASSERT_TRUE(std::regex_search(file, info, std::regex(R"(/Info (\d+) 0 R)")));
    ASSERT_TRUE(std::regex_search(file, radice, std::regex(R"(/Root (\d+) 0 R)")));
    PdfReader lettore;
    ASSERT_EQ(lettore.GetInfo(base, [](const ReadError&) {}), 2);
    const std::string prima = std::to_string(lettore.Current()->Pages.front().ObjectNumber);
    const int nuovo = std::stoi(file.substr(file.rfind("/Size ") + 6));
    const std::string aggiornato = scrivi(
        "aggiornato.pdf",
        aggiornaPdf(file,
                    {{std::stoi(radice[1]), "<< /Type /Catalog /Pages " + std::to_string(nuovo) + " 0 R >>"},
                     {std::stoi(info[1]), "<< /Title (Modello aggiornato) >>"},
                     {nuovo, "<< /Type /Pages /Kids [" + prima + " 0 R] /Count 1 >>"}},
                    info.str() + " " + radice.str()));
    EXPECT_EQ(test::esegui("pdfinfo " + aggiornato + " | grep Pages").uscita, "Pages:           1\n");
    ksPDF doc;
    const Info letto = leggiInfo(doc, aggiornato);
    EXPECT_EQ(letto.pagine, 1);
    EXPECT_EQ(letto.titolo, "Modello aggiornato");
    EXPECT_EQ(letto.autore, "");
    EXPECT_EQ(doc.ErrNumber(), 0) << doc.ErrDescription();
  }
}

TEST_F(Lettore, IGuastiSiRegistranoENonDannoPagine) {
  std::string file = leggiFile(modello);
  const std::string lontano = scrivi("lontano.pdf", file + "%" + std::string(80, ' ') + "\n");
  const std::string sbagliato = scrivi("sbagliato.pdf", std::regex_replace(file, std::regex("startxref\n\\d+"),
                                                                            "startxref\n2"));
  const std::string cifrato = qpdf("--encrypt utente proprietario 256 --", "cifrato.pdf");
  // A source that could not be read at all leaves the out parameters as they
  // were; one whose cross-reference data is unreadable is open, with nothing.
  struct Caso {
    std::string percorso;
    int numero;
    std::string descrizione;
    bool aperto;
  };
  const Caso casi[] = {
      {cartella.percorso("manca.pdf"), 53, "File not found", false},
      {cifrato, 321, "Invalid file format", false},
      {lontano, 321, "Parsing XRef error", true},
      {sbagliato, 321, "Parsing XRef error", true},
  };
  for (const Caso& caso : casi) {
    std::vector<std::string> avvisi;
    Services servizi;
    servizi.Notice = [&](const std::string& testo) { avvisi.push_back(testo); };
    ksPDF doc(servizi);
    Info info = leggiInfo(doc, caso.percorso);
    EXPECT_EQ(info.pagine, 0) << caso.percorso;
    EXPECT_EQ(doc.ErrNumber(), caso.numero) << caso.percorso;
    EXPECT_EQ(doc.ErrSource(), "ksPDF.GetInfo");
    EXPECT_EQ(doc.ErrDescription(), caso.descrizione + " - " + caso.percorso);
    EXPECT_EQ(avvisi, caso.aperto ? std::vector<std::string>{"Parsing XRef error"} : std::vector<std::string>{});
    EXPECT_EQ(info.cifrato, caso.aperto ? 0 : 7);
  }
}

TEST_F(Lettore, UnaSorgenteCifrataSiRifiutaAOgniChiamata) {
  const std::string cifrato = qpdf("--encrypt utente proprietario 256 --", "cifrato.pdf");
  ksPDF doc;
  EXPECT_EQ(leggiInfo(doc, cifrato).pagine, 0);
  EXPECT_EQ(leggiInfo(doc, modello).pagine, 2);
  EXPECT_EQ(doc.ErrNumber(), 321);
  EXPECT_EQ(leggiInfo(doc, cifrato).pagine, 0);
  EXPECT_EQ(doc.ErrDescription(), "Invalid file format - " + cifrato);
}

// The cache is keyed by the name without case: a second call under another
// case finds the first file's facts even though a different file now has it.
TEST_F(Lettore, UnaSorgenteNominataConAltreMaiuscoleSiApreUnaVolta) {
  const auto prima = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(modello).parent_path());
  test::scriviModello("MODELLO.PDF", {"UNA PAGINA"});
  ksPDF doc;
  EXPECT_EQ(leggiInfo(doc, "modello.pdf").pagine, 2);
  EXPECT_EQ(leggiInfo(doc, "MODELLO.PDF").pagine, 2);
  ksPDF altro;
  EXPECT_EQ(leggiInfo(altro, "MODELLO.PDF").pagine, 1);
  std::filesystem::current_path(prima);
}

std::string pagina(int genitore) {
  return "<< /Type /Page /Parent " + std::to_string(genitore) + " 0 R /MediaBox [0 0 100 100] >>";
}

TEST_F(Lettore, GliAlberiDiPagineAnnidatiSiNumeranoInProfonditaNellOrdineDeiKids) {
  const std::string albero = scrivi(
      "albero.pdf", componiPdf({
                        "<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [3 0 R 4 0 R 9 0 R] /Count 3 >>",
                        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>",
                        pagina(2),
                        pagina(3),
                        "<< /Type /Pages /Parent 3 0 R /Kids [7 0 R 8 0 R] /Count 1 >>",
                        pagina(6),
                        "<< /Parent 6 0 R >>",
                        "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>",
                    }));
  PdfReader lettore;
  ASSERT_EQ(lettore.GetInfo(albero, [](const ReadError& e) { ADD_FAILURE() << e.what(); }), 3);
  std::vector<int32_t> numeri;
  for (const SourcePage& p : lettore.Current()->Pages) numeri.push_back(p.ObjectNumber);
  EXPECT_EQ(numeri, (std::vector<int32_t>{5, 7, 4}));
}

// Hostile structures end: cycles in the page tree and in the /Prev chain, and
// a page tree deeper than any real one.
TEST_F(Lettore, CicliEStruttureProfondeFinisconoConUnErrore) {
  const std::string ciclo = scrivi(
      "ciclo.pdf", componiPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [2 0 R 3 0 R 2 0 R 1 0 R] /Count 1 >>", pagina(2)}));
  std::vector<std::string> profondo = {"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int n = 2; n <= 200; ++n)
    profondo.push_back("<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1 >>");
  profondo.push_back(pagina(200));
  std::string prev = componiPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>", pagina(2)});
  const std::size_t xref = prev.rfind("xref");
  prev.insert(prev.rfind(" >>\nstartxref"), " /Prev " + std::to_string(xref));
  struct Caso {
    std::string nome, byte;
    int pagine;
  };
  const Caso casi[] = {
      {"ciclo.pdf", leggiFile(ciclo), 1},
      {"profondo.pdf", componiPdf(profondo), 0},
      {"prev.pdf", prev, 1},
  };
  for (const Caso& caso : casi) {
    ksPDF doc;
    EXPECT_EQ(leggiInfo(doc, scrivi(caso.nome, caso.byte)).pagine, caso.pagine) << caso.nome;
  }
  ksPDF doc;
  leggiInfo(doc, scrivi("profondo.pdf", componiPdf(profondo)));
  EXPECT_EQ(doc.ErrDescription(), "Page tree too deep - " + cartella.percorso("profondo.pdf"));
}

// Files as some writers really make them: cross-reference entries of 19
// bytes ending in LF alone, a remark after an entry and a blank line among
// them; startxref pointing at blanks before the table; a stream whose
// /Length falls short of its data; page content that names an object the
// file lacks (null, so nothing). Each is read as qpdf reads it.
TEST_F(Lettore, LeTabelleScritteSenzaRegolaSiLeggono) {
  std::string file = componiPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents [4 0 R 9 0 R] "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length 5 >>\nstream\nBT /F1 12 Tf 20 50 Td (LUNGHEZZA SBAGLIATA) Tj ET\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  });
  const std::size_t xref = file.rfind("xref\n");
  for (std::size_t i = xref; (i = file.find(" n\r\n", i)) != std::string::npos;) file.erase(i + 2, 1);
  file.replace(file.find(" f\r\n"), 4, " f % libero\n\n");
  file.insert(xref, "  \n");
  const std::string sorgente = scrivi("a-mano.pdf", file);
  ASSERT_EQ(test::qpdfCheck(sorgente), 3) << test::esegui("qpdf --check " + sorgente).uscita;
  EXPECT_EQ(importaPrimaPagina(sorgente).pagine, 1);
  EXPECT_EQ(test::esegui("pdftotext '" + uscita + "' -").uscita, "LUNGHEZZA SBAGLIATA\n\n\f");
}

// A free entry names no object, even when its other columns look like an
// object's: a classic "f" entry whose offset points at the deleted object's
// text, and a stream row of type 0 with an offset and generation 1. A
// cross-reference stream that ends mid-row gives nothing for that row.
TEST_F(Lettore, LeVociLibereELaRigaTroncataNonSonoOggetti) {
  const std::vector<std::string> oggetti = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>", "<< /Nota (cancellato) >>",
      "<< /Nota (riga a meta) >>"};
  std::string classica = componiPdf(oggetti);
  const std::size_t voce4 = classica.rfind("xref\n0 6\n") + 9 + 4 * 20;
  ASSERT_EQ(classica.substr(voce4 + 10, 8), " 00000 n");
  classica.replace(voce4 + 10, 8, " 00001 f");

  std::string flussi = "%PDF-1.5\n";
  std::string righe = std::string("\x00\x00\x00\xFF", 4);
  for (std::size_t i = 0; i < oggetti.size(); ++i) {
    const std::size_t posizione = flussi.size();
    flussi += std::to_string(i + 1) + " 0 obj\n" + oggetti[i] + "\nendobj\n";
    // Object 4 is free, generation 1; object 5's row stops before its generation.
    const char tipo = i == 3 ? 0 : 1;
    righe += std::string{tipo, static_cast<char>(posizione >> 8), static_cast<char>(posizione & 0xFF)};
    if (i < 4) righe += i == 3 ? '\x01' : '\x00';
  }
  const std::size_t xref = flussi.size();
  flussi += "6 0 obj\n" + flusso("/Type /XRef /Size 6 /W [1 2 1] /Root 1 0 R", righe) + "\nendobj\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";

  for (const auto& [nome, byte] : {std::pair{"classica.pdf", classica}, std::pair{"flussi.pdf", flussi}}) {
    SCOPED_TRACE(nome);
    PdfReader lettore;
    ASSERT_EQ(lettore.GetInfo(scrivi(nome, byte), [](const ReadError& e) { ADD_FAILURE() << e.what(); }), 1);
    for (int32_t n : {1, 2, 3}) {
      EXPECT_TRUE(lettore.HasObject(n)) << n;
      const std::string testo = "\n" + std::to_string(n) + " 0 obj\n";
      EXPECT_EQ(lettore.Current()->Xref.at(n).Offset, byte.find(testo) + 1) << n;
    }
    EXPECT_FALSE(lettore.HasObject(4));
    EXPECT_EQ(lettore.HasObject(5), std::string(nome) == "classica.pdf");
  }
}

TEST_F(Lettore, IlPdfASiTrovaNeiMetadatiONegliOutputIntents) {
  const std::string metadati = flusso("/Type /Metadata /Subtype /XML", "<x:xmpmeta xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'/>");
  const std::string intento = "<< /Type /OutputIntent /S /GTS_PDFA1 >>";
  struct Caso {
    std::vector<std::string> oggetti;
    int16_t pdfa;
  };
  const Caso casi[] = {
      {{"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>", pagina(2), metadati}, -1},
      {{"<< /Type /Catalog /Pages 2 0 R /OutputIntents [" + intento + "] >>", "<< /Type /Pages /Kids [3 0 R] >>", pagina(2)}, -1},
      {{"<< /Type /Catalog /Pages 2 0 R /OutputIntents [4 0 R] >>", "<< /Type /Pages /Kids [3 0 R] >>", pagina(2), intento}, -1},
      {{"<< /Type /Catalog /Pages 2 0 R /OutputIntents [4 0 R] >>", "<< /Type /Pages /Kids [3 0 R] >>", pagina(2), "<< /S /GTS_PDFX >>"}, 0},
  };
  int n = 0;
  for (const Caso& caso : casi) {
    ksPDF doc;
    const Info info = leggiInfo(doc, scrivi("pdfa" + std::to_string(++n) + ".pdf", componiPdf(caso.oggetti)));
    EXPECT_EQ(info.pagine, 1);
    EXPECT_EQ(info.pdfa, caso.pdfa) << n;
  }
}

TEST_F(Lettore, LeStringheDelleInfoSiDecodificano) {
  const std::string file = componiPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] >>",
       "<< /Title (Modello \\(2024\\) \\101) /Subject <4365727469666963> /Author (\\376\\377A) >>"},
      "/Root 1 0 R /Info 3 0 R");
  ksPDF doc;
  const Info info = leggiInfo(doc, scrivi("info.pdf", file));
  EXPECT_EQ(info.titolo, "Modello (2024) A");
  EXPECT_EQ(info.soggetto, "Certific");
  EXPECT_EQ(info.autore, "A");
  // A source without pages is refused with its reason, on every call.
  EXPECT_EQ(info.pagine, 0);
  EXPECT_EQ(doc.ErrDescription(), "No pages - " + cartella.percorso("info.pdf"));
  EXPECT_EQ(leggiInfo(doc, cartella.percorso("info.pdf")).pagine, 0);
  EXPECT_EQ(doc.ErrDescription(), "No pages - " + cartella.percorso("info.pdf"));
}

// "stream" begins a stream only as the token after an object's dictionary,
// and "endobj" ends an object only as a token of its own: inside a string
// both are text. The Info keys after such a string are read, and the page's
// objects are copied whole.
TEST_F(Lettore, LeParoleChiaveDentroLeStringheSonoTesto) {
  const std::string sorgente = scrivi("stringhe.pdf", test::sorgenteParoleChiaveInStringhe());
  const Info info = importaPrimaPagina(sorgente);
  EXPECT_EQ(info.pagine, 1);
  EXPECT_EQ(info.titolo, "Live stream notes");
  EXPECT_EQ(info.soggetto, "a>stream endobj b");
  EXPECT_EQ(info.autore, "Rossi");
  EXPECT_NE(leggiFile(uscita).find("/Nota (font\nstream) /BaseFont /Helvetica >>"), std::string::npos);
  const std::string testo = test::esegui("pdftotext '" + uscita + "' -").uscita;
  EXPECT_TRUE(testo.starts_with("VISTO\n")) << testo;
}

}  // namespace
}  // namespace pdf
