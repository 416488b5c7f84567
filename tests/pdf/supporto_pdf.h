#pragma once

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "ks_pdf_private.h"

namespace pdf {

// The points in a centimetre, the unit the writer places text in.
inline constexpr float puntiPerCm = 28.346457f;

// The writer's primitives and state, as the tests look at them.
class ProvaKsPDF {
 public:
  static void AddToContent(ksPDF& doc, std::string_view operatore) { doc.m->AddToContent(operatore); }
  static float CurrentFontSize(const ksPDF& doc) { return doc.m->CurrentFontSize; }
  static const std::string& CurrentFontKey(const ksPDF& doc) { return doc.m->CurrentFontKey; }
  static const std::string& ResourcePrefix(const ksPDF& doc) { return doc.m->ResourcePrefix; }
  static const std::string& CreationDate(const ksPDF& doc) { return doc.m->CreationDate; }
  static std::size_t FontCount(const ksPDF& doc) { return doc.m->FontTable.size(); }
  static const FontRecord& CurrentRecord(const ksPDF& doc) { return doc.m->FontTable.at(doc.m->CurrentFont - 1); }
  static void EmitTextLine(ksPDF& doc, float x, float y, float W, const std::string& testo, float s, int32_t A) {
    doc.m->EmitTextLine(x, y, W, testo, s, A);
  }
  static void PaintPath(ksPDF& doc, int32_t stile) { doc.m->PaintPath(stile); }
  static float CurrentX(const ksPDF& doc) { return doc.m->CurrentX; }
  static int32_t StreamObject(ksPDF& doc, std::string dati, std::string_view preset = "", int32_t fontLength = 0,
                              StreamCategory categoria = StreamCategory::Text) {
    const int32_t n = doc.m->NewObj(0);
    doc.m->WriteLine("<<");
    doc.m->WriteStream(dati, preset, fontLength, categoria);
    doc.m->EndObj();
    return n;
  }
};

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
