#pragma once

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "prova_ks_pdf.h"

namespace pdf {

// The points in a centimetre, the unit the writer places text in.
inline constexpr float puntiPerCm = 28.346457f;

}  // namespace pdf

namespace pdf::test {

struct EsitoComando {
  int codice;
  std::string uscita;
};

// Runs a shell command, stdout and stderr together.
EsitoComando esegui(const std::string& comando);
std::string leggiFile(const std::string& percorso);
// qpdf --check: 0 clean, 2 errors, 3 warnings.
int qpdfCheck(const std::string& percorso);
// The decoded data of a stream object, as qpdf reads it.
std::string streamDecodificato(const std::string& percorso, int oggetto);
// The bytes of object n as written, from its "n 0 obj" line to "endobj".
std::string oggetto(const std::string& file, int n);

// The operators of the first page, after the page transform.
std::string operatoriPrimaPagina(const std::string& percorso);

// A document written by a test: its bytes, the failure it recorded ("" for
// none, else "ksPDF.Method: description") and its resource prefix.
struct DocumentoScritto {
  std::string byte, errore, prefisso;
};
// Writes a document of one page per call to the path, each page drawn by its
// call, and checks that qpdf finds nothing to complain about.
DocumentoScritto scriviDocumento(const std::string& percorso, const std::vector<std::function<void(ksPDF&)>>& pagine);

class CartellaProva {
 public:
  std::string percorso(const std::string& nome) const { return (cartella_.path() + "/").toStdString() + nome; }

 private:
  QTemporaryDir cartella_;
};

// Draws on one page of a new uncompressed document, checks the file with qpdf
// and returns the page's operators.
class PaginaProva {
 public:
  std::string disegna(const std::function<void(ksPDF&)>& disegno);
  std::string percorso() const { return cartella_.percorso("pagina.pdf"); }
  ksPDF doc;

 private:
  CartellaProva cartella_;
};

}  // namespace pdf::test
