// Fuzz target of the PDF reader: the input is a source file that a document
// opens and whose first pages it places, as the form printing does.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ks_pdf.h"

namespace {

// A folder of this process for the source and the output, removed at exit.
// Its name is kept in plain characters, which outlive every destructor.
char nomeCartella[] = "/tmp/fuzz_lettore.XXXXXX";

const std::string& cartella() {
  static const std::string percorso = [] {
    if (mkdtemp(nomeCartella) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(nomeCartella); });
    return std::string(nomeCartella);
  }();
  return percorso;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  const std::string sorgente = cartella() + "/sorgente.pdf";
  std::ofstream(sorgente, std::ios::binary).write(reinterpret_cast<const char*>(dati), dimensione);
  pdf::ksPDF doc;
  doc.BeginDoc(cartella() + "/uscita.pdf");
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
