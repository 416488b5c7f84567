// Writes the seeds of the PDF reader's fuzz target into a folder: templates
// made by our writer and small files of the structures the reader walks.
#include <string>

#include "componi_pdf.h"

using namespace pdf::test;

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  const std::string cartella = argv[1];
  scriviModello(cartella + "/modello.pdf", {"MODELLO PAGINA UNO", "MODELLO PAGINA DUE"});
  const std::string pagina = "<< /Type /Page /Parent 3 0 R /Contents 5 0 R >>";
  const std::string contenuto = flusso("", "BT /F1 12 Tf 72 720 Td (ALBERO) Tj ET");
  const std::string albero = componiPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 100] >>",
      "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 /Resources << /Font << /F1 6 0 R >> >> >>",
      pagina,
      contenuto,
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  });
  scriviFile(cartella + "/albero.pdf", albero);
  scriviFile(cartella + "/aggiornato.pdf",
             aggiornaPdf(albero, {{5, flusso("", "BT /F1 12 Tf 72 720 Td (NUOVO) Tj ET")}}, "/Root 1 0 R"));
  scriviFile(cartella + "/stringhe.pdf", sorgenteParoleChiaveInStringhe());
  for (const auto& [nome, byte] : sorgentiDeiProduttori()) scriviFile(cartella + "/" + nome + ".pdf", byte);
  return 0;
}
