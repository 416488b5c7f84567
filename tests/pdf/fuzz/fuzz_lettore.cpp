// Fuzz target of the PDF reader: the input is a source file that a document
// opens and whose first pages it places, as the form printing does.
#include <cstdint>
#include <fstream>
#include <string>

#include "cartella_fuzz.h"
#include "prova_ks_pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  const std::string sorgente = fuzz::cartella() + "/sorgente.pdf";
  std::ofstream(sorgente, std::ios::binary).write(reinterpret_cast<const char*>(dati), dimensione);
  pdf::ksPDF doc(pdf::ProvaKsPDF::ServiziFissi());
  pdf::ProvaKsPDF::RendiRipetibile(doc);
  doc.BeginDoc(fuzz::cartella() + "/uscita.pdf");
  int32_t pagina = 0;
  doc.BeginPage(pagina);
  std::string titolo, soggetto, autore;
  int16_t cifrato, pdfa;
  const int32_t pagine = doc.GetInfo(sorgente, titolo, soggetto, autore, cifrato, pdfa);
  for (int32_t i = 1; i <= pagine && i <= 3; ++i) doc.ImportPage(sorgente, i, 0, 0, 0, 0);
  doc.ImportPage(sorgente, 1, 10, 20, 50, 0);
  doc.EndDoc();
  return 0;
}
