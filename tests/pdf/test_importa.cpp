#include <gtest/gtest.h>

#include <charconv>
#include <regex>

#include "componi_pdf.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

using test::componiPdf;
using test::comprimiZlib;
using test::flusso;
using test::leggiFile;

// A number of a tool's output, read with a point whatever the locale.
double numero(const std::string& testo) {
  double valore = 0;
  std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  return valore;
}

int conta(const std::string& testo, const std::string& cosa) {
  int n = 0;
  for (std::size_t i = testo.find(cosa); i != std::string::npos; i = testo.find(cosa, i + 1)) ++n;
  return n;
}

// The number of the first object whose text holds the given text.
int oggettoCon(const std::string& file, const std::string& testo) {
  const std::size_t dove = file.find(testo);
  const std::size_t inizio = file.rfind(" 0 obj\n", dove);
  return std::stoi(file.substr(file.rfind('\n', inizio) + 1));
}

class Importa : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string modello = cartella.percorso("modello.pdf");
    test::scriviModello(modello, {"MODELLO PAGINA UNO", "MODELLO PAGINA DUE"});
    sorgente = cartella.percorso("sorgente.pdf");
    const test::EsitoComando esito = test::esegui("qpdf --object-streams=generate " + modello + " " + sorgente);
    ASSERT_EQ(esito.codice, 0) << esito.uscita;
  }

  // Writes a document of one page per call and returns the file's bytes,
  // after qpdf has found nothing to complain about.
  std::string scrivi(const std::vector<std::function<void(ksPDF&)>>& pagine) {
    uscita = cartella.percorso("uscita.pdf");
    test::DocumentoScritto scritto = test::scriviDocumento(uscita, pagine);
    errore = scritto.errore;
    return std::move(scritto.byte);
  }

  std::string sorgenteComposta(const std::string& nome, const std::vector<std::string>& oggetti) {
    const std::string percorso = cartella.percorso(nome);
    test::scriviFile(percorso, componiPdf(oggetti));
    return percorso;
  }

  test::CartellaProva cartella;
  std::string sorgente, uscita, errore;
};

std::string testo(const std::string& percorso, int pagina) {
  return test::esegui("pdftotext -layout -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) + " '" +
                      percorso + "' -")
      .uscita;
}

// A page of our writer, rewritten by qpdf into object streams, placed on a
// new document with new text over it, at its natural size and at a given
// place and width.
TEST_F(Importa, AndataERitornoMetteIlModelloSottoIlTestoNuovo) {
  const std::string file = scrivi({
      [&](ksPDF& doc) {
        doc.SetScale(3, 1);
        doc.SetFont("Courier", 10, 0, 0);
        doc.ImportPage(sorgente, 1, 0, 0, 0, 0);
        doc.DrawText(2.5f, 10, "RICEVUTA COMPILATA", 1);
      },
      [&](ksPDF& doc) { doc.ImportPage(sorgente, 2, 2, 3, 10, 0); },
  });
  EXPECT_NE(testo(uscita, 1).find("MODELLO PAGINA UNO"), std::string::npos) << testo(uscita, 1);
  EXPECT_NE(testo(uscita, 1).find("RICEVUTA COMPILATA"), std::string::npos);
  EXPECT_NE(testo(uscita, 2).find("MODELLO PAGINA DUE"), std::string::npos);
  EXPECT_TRUE(file.starts_with("%PDF-1.5\n"));

  // Page 2 holds the template 10 cm wide with its top-left corner at 2 cm,
  // 3 cm: the source's text at 72 points from the left lands at
  // 2 cm + 72 × (10 cm / 596 points).
  const std::string riquadri = test::esegui("pdftotext -bbox -f 2 -l 2 " + uscita + " -").uscita;
  std::smatch parola;
  ASSERT_TRUE(std::regex_search(riquadri, parola, std::regex(R"re(xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">MODELLO)re")));
  const double scala = 10 * 28.346457 / 596;
  EXPECT_NEAR(numero(parola[1]), 2 * 28.346457 + 72 * scala, 0.5);
  EXPECT_NEAR(numero(parola[2]), 3 * 28.346457 + 100 * scala, 3);
}

TEST_F(Importa, IlPosizionamentoScriveIQuattroOperatoriAllaMisuraChiesta) {
  struct Caso {
    float x, y, larghezza, altezza;
    std::string cm;
  };
  const Caso casi[] = {
      {0, 0, 0, 0, "1 0 0 -1 0 842 cm"},
      {10, 20, 298, 0, "0.5 0 0 -0.5 10 441 cm"},
      {10, 20, 0, 421, "0.5 0 0 -0.5 10 441 cm"},
      {0, 0, 596, 421, "1 0 0 -0.5 0 421 cm"},
  };
  for (const Caso& caso : casi) {
    std::string nome;
    const std::string file = scrivi({[&](ksPDF& doc) {
      doc.ImportPage(sorgente, 1, caso.x, caso.y, caso.larghezza, caso.altezza);
      nome = ProvaKsPDF::ResourcePrefix(doc) + "PDF_1.1";
    }});
    EXPECT_NE(file.find("q\r" + caso.cm + "\r/" + nome + " Do\rQ\r"), std::string::npos) << caso.cm;
  }
}

TEST_F(Importa, UnModelloSiCopiaUnaVoltaPerDocumentoConLeRisorseCondivise) {
  std::string prefisso;
  const auto pagina = [&](int numero) {
    return [&, numero](ksPDF& doc) {
      doc.ImportPage(sorgente, numero, 0, 0, 0, 0);
      prefisso = ProvaKsPDF::ResourcePrefix(doc);
    };
  };
  const std::string file = scrivi({pagina(1), pagina(1), pagina(2), pagina(1)});
  EXPECT_EQ(conta(file, "/Subtype /Form"), 2);
  EXPECT_EQ(conta(file, "/BaseFont /Arial"), 1);
  EXPECT_EQ(conta(file, "/" + prefisso + "PDF_1.1 Do"), 3);
  EXPECT_EQ(conta(file, "/" + prefisso + "PDF_1.2 Do"), 1);
  EXPECT_EQ(conta(test::oggetto(file, 2), "/" + prefisso + "PDF_1."), 2);
  for (int p = 1; p <= 4; ++p) EXPECT_NE(testo(uscita, p).find(p == 3 ? "DUE" : "UNO"), std::string::npos) << p;
}

// Resources and media box inherited from the /Pages parent; two Flate
// content streams, the first ending and the second starting without a blank,
// joined into one unfiltered form stream that still reads as two operators.
TEST_F(Importa, ValoriEreditatiEPiuStreamDiContenuto) {
  const std::string primo = "BT /F1 24 Tf 20 120 Td (PRIMO) Tj ET";
  const std::string secondo = "BT /F1 24 Tf 20 60 Td (SECONDO) Tj ET";
  const std::string composta = sorgenteComposta(
      "ereditata.pdf",
      {"<< /Type /Catalog /Pages 2 0 R >>",
       "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 200] /Resources << /Font << /F1 6 0 R >> >> >>",
       "<< /Type /Page /Parent 2 0 R /Contents [4 0 R 5 0 R] >>",
       flusso("/Filter /FlateDecode", comprimiZlib(primo)), flusso("/Filter /FlateDecode", comprimiZlib(secondo)),
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
  const std::string file = scrivi({[&](ksPDF& doc) { doc.ImportPage(composta, 1, 0, 0, 0, 0); }});
  const int forma = oggettoCon(file, "/Subtype /Form");
  EXPECT_EQ(test::streamDecodificato(uscita, forma), primo + "\n" + secondo);
  EXPECT_NE(test::oggetto(file, forma).find("/BBox [0 0 300 200 ]"), std::string::npos);
  EXPECT_EQ(test::oggetto(file, forma).find("/Filter"), std::string::npos);
  EXPECT_NE(file.find("1 0 0 -1 0 200 cm"), std::string::npos);
  const std::string letto = testo(uscita, 1);
  EXPECT_NE(letto.find("PRIMO"), std::string::npos) << letto;
  EXPECT_NE(letto.find("SECONDO"), std::string::npos);
}

// A content stream whose /Filter is a reference is decoded through it; one
// whose filter array holds a reference names no filter it can undo and
// refuses the page, which is never drawn from the still encoded bytes.
TEST_F(Importa, UnFiltroPerRiferimentoSiDecodificaOSiRifiuta) {
  const std::string primo = "BT /F1 24 Tf 20 120 Td (PRIMO) Tj ET";
  const std::string secondo = "BT /F1 24 Tf 20 60 Td (SECONDO) Tj ET";
  struct Caso {
    std::string filtro, errore;
  };
  const Caso casi[] = {{"6 0 R", ""}, {"[6 0 R]", "Unsupported filter [6 0 R]"}};
  for (const Caso& caso : casi) {
    const std::string composta = sorgenteComposta(
        "filtro.pdf",
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 200] /Resources << /Font << /F1 7 0 R >> >> >>",
         "<< /Type /Page /Parent 2 0 R /Contents [4 0 R 5 0 R] >>", flusso("", primo),
         flusso("/Filter " + caso.filtro, comprimiZlib(secondo)), "/FlateDecode",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
    const std::string file = scrivi({[&](ksPDF& doc) { doc.ImportPage(composta, 1, 0, 0, 0, 0); }});
    if (caso.errore.empty()) {
      EXPECT_EQ(errore, "") << caso.filtro;
      EXPECT_EQ(test::streamDecodificato(uscita, oggettoCon(file, "/Subtype /Form")), primo + "\n" + secondo);
    } else {
      EXPECT_EQ(errore, "ksPDF.ImportPage: " + caso.errore + " - " + composta);
      EXPECT_EQ(conta(file, "/Subtype /Form"), 0);
    }
  }
}

// Resources whose objects refer to each other in a cycle, to themselves, to
// an object the file lacks, to an empty object and with a generation other
// than 0: each object is copied once and every reference in the output points
// at a copied object.
TEST_F(Importa, ICicliDiRiferimentiSiCopianoUnaVolta) {
  std::string file = componiPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
       "/Properties << /P1 6 1 R /P2 99 0 R /P3 7 0 R >> >> >>",
       flusso("", "BT /F1 12 Tf 10 50 Td (CICLO) Tj ET"),
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Altro 6 0 R /Io 5 0 R >>",
       "<< /Torna 5 0 R /Testo (5 0 R) >>", ""});
  // Object 7 has no body at all: endobj follows its obj line at once.
  file.replace(file.find("7 0 obj\n\nendobj\n"), 16, "7 0 obj\nendobj\n\n");
  const std::string composta = cartella.percorso("cicli.pdf");
  test::scriviFile(composta, file);
  const std::string uscito = scrivi({[&](ksPDF& doc) {
    doc.ImportPage(composta, 1, 0, 0, 0, 0);
    doc.ImportPage(composta, 1, 0, 0, 100, 0);
  }});
  EXPECT_EQ(conta(uscito, "/BaseFont /Helvetica"), 1);
  EXPECT_EQ(conta(uscito, "/Torna "), 1);
  EXPECT_NE(uscito.find("/P2 null"), std::string::npos);
  EXPECT_NE(uscito.find(" 0 obj\nnull\nendobj\n"), std::string::npos);
  EXPECT_NE(uscito.find("/Testo (5 0 R)"), std::string::npos);
  EXPECT_NE(testo(uscita, 1).find("CICLO"), std::string::npos);
}

// A page that cannot be placed leaves no trace in the output: no object, no
// operator, no reserved number, and the failure is recorded. Resources that
// are there but cannot be read refuse the page: it is never drawn without
// its fonts.
TEST_F(Importa, UnaPaginaIlleggibileNonSiPosiziona) {
  const std::string pagine = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  const std::string contenuto = flusso("", "BT (X) Tj ET");
  const auto conBox = [&](const std::string& box, const std::string& risorse = "") {
    return std::vector<std::string>{"<< /Type /Catalog /Pages 2 0 R >>", pagine,
                                    "<< /Type /Page /Parent 2 0 R " + box + " /Contents 4 0 R " + risorse + ">>",
                                    contenuto, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"};
  };
  std::string fuoriFile = componiPdf(conBox("/MediaBox [0 0 10 10]", "/Resources << /Font << /F1 5 0 R >> >>"));
  const std::size_t riga = fuoriFile.rfind("00000 n\r\n") - 11;
  fuoriFile.replace(riga, 10, "0000999999");
  struct Caso {
    std::string nome, file, errore;
  };
  const Caso casi[] = {
      {"storto.pdf", componiPdf(conBox("/MediaBox [0 0 abc 5]")), "Invalid /MediaBox"},
      {"fuori.pdf", fuoriFile, "Object offset outside the file"},
      {"risorse.pdf", componiPdf(conBox("/MediaBox [0 0 10 10]", "/Resources /Nessuna")),
       "Unreadable page /Resources"},
      {"mancanti.pdf", componiPdf(conBox("/MediaBox [0 0 10 10]", "/Resources 9 0 R")), "Object 9 not found"},
  };
  for (const Caso& caso : casi) {
    const std::string percorso = cartella.percorso(caso.nome);
    test::scriviFile(percorso, caso.file);
    const std::string file = scrivi({[&](ksPDF& doc) {
      doc.ImportPage(percorso, 1, 0, 0, 0, 0);
      doc.ImportPage(sorgente, 1, 0, 0, 0, 0);
    }});
    EXPECT_EQ(errore, "ksPDF.ImportPage: " + caso.errore + " - " + percorso) << caso.nome;
    EXPECT_EQ(conta(file, "/Subtype /Form"), 1) << caso.nome;
    EXPECT_EQ(conta(file, " Do\r"), 1) << caso.nome;
  }
}

// Resources absent all along the chain (or null) give an empty dictionary; a
// media box that is missing or has no area is US Letter; one whose numbers
// are references is read through them; one whose corner is not the origin is
// moved so that its top-left corner lands at the destination.
TEST_F(Importa, RisorseAssentiEMediaBoxInsoliti) {
  struct Caso {
    std::string voci, cm, box;
    std::vector<std::string> altri;
  };
  const Caso casi[] = {
      {"/MediaBox [0 0 50 50]", "1 0 0 -1 0 50 cm", "[0 0 50 50 ]", {}},
      {"/MediaBox [0 0 50 50] /Resources null", "1 0 0 -1 0 50 cm", "[0 0 50 50 ]", {}},
      {"", "1 0 0 -1 0 792 cm", "[0 0 612 792 ]", {}},
      {"/MediaBox [0 0 0 842]", "1 0 0 -1 0 792 cm", "[0 0 612 792 ]", {}},
      {"/MediaBox [5 0 R 6 0 R 300 200]", "1 0 0 -1 0 200 cm", "[0 0 300 200 ]", {"0", "  0"}},
      {"/MediaBox [-270 -95 270 95]", "1 0 0 -1 270 95 cm", "[-270 -95 270 95 ]", {}},
  };
  for (const Caso& caso : casi) {
    std::vector<std::string> oggetti = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R " + caso.voci + " /Contents 4 0 R >>",
                                        flusso("", "0 0 m 50 50 l S")};
    oggetti.insert(oggetti.end(), caso.altri.begin(), caso.altri.end());
    const std::string composta = sorgenteComposta("spoglia.pdf", oggetti);
    const std::string file = scrivi({[&](ksPDF& doc) { doc.ImportPage(composta, 1, 0, 0, 0, 0); }});
    const std::string forma = test::oggetto(file, oggettoCon(file, "/Subtype /Form"));
    EXPECT_NE(forma.find("   /Resources << >>\n"), std::string::npos) << caso.voci;
    EXPECT_NE(forma.find("/BBox " + caso.box), std::string::npos) << caso.voci << forma;
    EXPECT_NE(file.find("q\r" + caso.cm + "\r"), std::string::npos) << caso.voci;
  }
}

// What real producers write around an object's value, comments inside
// dictionaries and content streams whose Flate filter is an array or an
// abbreviation: each page is copied with its font and keeps its text.
TEST_F(Importa, LeScrittureDeiProduttoriSiCopianoConLeRisorse) {
  for (const auto& [nome, byte] : test::sorgentiDeiProduttori()) {
    const std::string percorso = cartella.percorso(nome + ".pdf");
    test::scriviFile(percorso, byte);
    ASSERT_EQ(test::qpdfCheck(percorso), 0) << nome << test::esegui("qpdf --check " + percorso).uscita;
    const std::string file = scrivi({[&](ksPDF& doc) { doc.ImportPage(percorso, 1, 0, 0, 0, 0); }});
    EXPECT_EQ(errore, "") << nome;
    const std::string forma = test::oggetto(file, oggettoCon(file, "/Subtype /Form"));
    EXPECT_NE(forma.find("/BBox [0 0 300 200 ]"), std::string::npos) << nome << forma;
    EXPECT_NE(forma.find("/Resources << /Font << /F1 "), std::string::npos) << nome << forma;
    const std::string letto = test::esegui("pdftotext " + uscita + " -").uscita;
    EXPECT_NE(letto.find("PRIMO"), std::string::npos) << nome << letto;
    EXPECT_NE(letto.find("SECONDO"), std::string::npos) << nome;
    EXPECT_EQ(test::esegui("pdftotext " + uscita + " /dev/null").uscita, "") << nome;
  }
}

// Each output file carries its own copy: after Abort the same object copies
// the template again into the next file.
TEST_F(Importa, DopoAbortIlModelloSiCopiaNelFileSeguente) {
  ksPDF doc;
  for (const char* nome : {"prima.pdf", "seconda.pdf"}) {
    doc.Abort();
    doc.BeginDoc(cartella.percorso(nome));
    int32_t n = 0;
    doc.BeginPage(n);
    doc.ImportPage(sorgente, 1, 0, 0, 0, 0);
    ASSERT_TRUE(doc.EndDoc());
    EXPECT_EQ(test::qpdfCheck(cartella.percorso(nome)), 0) << nome;
    EXPECT_EQ(conta(leggiFile(cartella.percorso(nome)), "/Subtype /Form"), 1) << nome;
    EXPECT_NE(testo(cartella.percorso(nome), 1).find("MODELLO PAGINA UNO"), std::string::npos) << nome;
  }
}

TEST_F(Importa, SorgentiMancantiEPagineFuoriIntervalloNonDisegnanoNulla) {
  const std::string file = scrivi({[&](ksPDF& doc) {
    doc.ImportPage(cartella.percorso("manca.pdf"), 1, 0, 0, 0, 0);
    doc.ImportPage(sorgente, 0, 0, 0, 0, 0);
    doc.ImportPage(sorgente, 3, 0, 0, 0, 0);
  }});
  EXPECT_EQ(file.find("/Subtype /Form"), std::string::npos);
  EXPECT_NE(file.find("stream\n1 0 0 -1 0 842 cm \r\nendstream"), std::string::npos);
  EXPECT_TRUE(file.starts_with("%PDF-1.3\n"));
}

}  // namespace
}  // namespace pdf
