#pragma once

#include <QTemporaryDir>
#include <string>

#include "ks_pdf.h"

namespace pdf {

// The writer's primitives and state, as the tests look at them.
class ProvaKsPDF {
 public:
  static void AddToContent(ksPDF& doc, std::string_view operatore) { doc.AddToContent(operatore); }
  static float CurrentFontSize(const ksPDF& doc) { return doc.CurrentFontSize_; }
  static const std::string& CurrentFontKey(const ksPDF& doc) { return doc.CurrentFontKey_; }
  static const std::string& ResourcePrefix(const ksPDF& doc) { return doc.ResourcePrefix_; }
  static const std::string& CreationDate(const ksPDF& doc) { return doc.CreationDate_; }
  static std::size_t FontCount(const ksPDF& doc) { return doc.FontTable_.size(); }
  static const FontRecord& CurrentRecord(const ksPDF& doc) { return doc.FontTable_.at(doc.CurrentFont_ - 1); }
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

class CartellaProva {
 public:
  std::string percorso(const std::string& nome) const { return (cartella_.path() + "/").toStdString() + nome; }

 private:
  QTemporaryDir cartella_;
};

}  // namespace pdf::test
