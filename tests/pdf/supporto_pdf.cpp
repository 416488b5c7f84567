/*
 * Runs shell commands and qpdf for the PDF tests, and writes the small documents they inspect. The
 * writing helpers drive a ksPDF from BeginDoc to EndDoc, and only then hand the finished file to
 * qpdf and read it back. Page operators are found in two steps: the raw bytes give the number of
 * the content object, and qpdf decodes that object into a side file next to the PDF.
 */
#include "supporto_pdf.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pdf::test {

EsitoComando esegui(const std::string& comando) {
  EsitoComando esito{-1, {}};
  FILE* processo = popen((comando + " 2>&1").c_str(), "r");
  if (!processo) return esito;
  std::array<char, 4096> blocco;
  std::size_t letti;
  while ((letti = std::fread(blocco.data(), 1, blocco.size(), processo)) > 0) esito.uscita.append(blocco.data(), letti);
  const int stato = pclose(processo);
  // A shell ended by a signal gives -1, the same code as a popen that failed.
  esito.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
  return esito;
}

std::string leggiFile(const std::string& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << file.rdbuf();
  return testo.str();
}

int qpdfCheck(const std::string& percorso) { return esegui("qpdf --check '" + percorso + "'").codice; }

std::string streamDecodificato(const std::string& percorso, int oggetto) {
  const std::string uscita = percorso + ".stream";
  esegui("qpdf --show-object=" + std::to_string(oggetto) + " --filtered-stream-data '" + percorso + "' > '" +
         uscita + "'");
  return leggiFile(uscita);
}

std::string oggetto(const std::string& file, int n) {
  const std::string inizio = std::to_string(n) + " 0 obj\n";
  // The leading line break keeps object 1 from matching inside "11 0 obj"; ++da then drops it from
  // the result.
  std::size_t da = file.find("\n" + inizio);
  if (da == std::string::npos) return "";
  ++da;
  const std::size_t a = file.find("endobj\n", da);
  // The 7 is the length of "endobj\n", so the closing line is included; without one the rest of
  // the file is returned.
  return file.substr(da, a == std::string::npos ? std::string::npos : a + 7 - da);
}

std::string operatoriPrimaPagina(const std::string& percorso) {
  const std::string file = leggiFile(percorso);
  const std::string chiave = "/Type /Page /Contents ";
  const std::size_t da = file.find(chiave) + chiave.size();
  // stoi stops at the first blank, so "5 0 R" gives object 5.
  const std::string contenuto = streamDecodificato(percorso, std::stoi(file.substr(da)));
  return contenuto.substr(contenuto.find(" cm \r") + 5);
}

DocumentoScritto scriviDocumento(const std::string& percorso, const std::vector<std::function<void(ksPDF&)>>& pagine) {
  ksPDF doc;
  doc.BeginDoc(percorso);
  for (const auto& disegna : pagine) {
    // Zero appends the page at the end; BeginPage writes the page's position back into n, hence a
    // new variable for each page.
    int32_t n = 0;
    doc.BeginPage(n);
    disegna(doc);
  }
  EXPECT_TRUE(doc.EndDoc());
  DocumentoScritto scritto;
  scritto.errore = doc.ErrNumber() == 0 ? "" : doc.ErrSource() + ": " + doc.ErrDescription();
  scritto.prefisso = ProvaKsPDF::ResourcePrefix(doc);
  EXPECT_EQ(qpdfCheck(percorso), 0) << esegui("qpdf --check " + percorso).uscita;
  scritto.byte = leggiFile(percorso);
  return scritto;
}

std::string PaginaProva::disegna(const std::function<void(ksPDF&)>& disegno) {
  doc.BeginDoc(percorso());
  int32_t n = 0;
  doc.BeginPage(n);
  disegno(doc);
  if (!doc.EndDoc()) return "EndDoc failed";
  if (qpdfCheck(percorso()) != 0) return "qpdf --check failed: " + esegui("qpdf --check " + percorso()).uscita;
  return operatoriPrimaPagina(percorso());
}

}  // namespace pdf::test
