#include <cerrno>
#include <cmath>

#include "formato.h"
#include "ks_pdf.h"

namespace pdf {

// PDF has no number for NaN or infinity: a reader that meets "nan" in a page
// may drop the page's whole text.
std::string ksPDF::FormatNum(float valore) const {
  if (!std::isfinite(valore)) numeroNonFinito_ = true;
  return pdf::FormatNum(valore);
}

std::string ksPDF::FormatCoord(float lunghezza) const { return FormatNum(lunghezza * ScaleFactor_); }

ksPDF::Chiamata::Chiamata(ksPDF& doc, const char* metodo, std::initializer_list<float> numeri)
    : doc_(doc), metodo_(metodo), esterna_(doc.chiamateAperte_++ == 0) {
  if (esterna_) {
    doc_.numeroNonFinito_ = false;
    contenuto_ = doc_.PageContent_.size();
    stati_ = doc_.GraphicsStateStack_.size();
    x_ = doc_.CurrentX_;
    y_ = doc_.CurrentY_;
  }
  for (float numero : numeri) valida_ = valida_ && std::isfinite(numero);
  if (!valida_) doc_.numeroNonFinito_ = true;
}

ksPDF::Chiamata::~Chiamata() {
  --doc_.chiamateAperte_;
  if (!esterna_ || !doc_.numeroNonFinito_) return;
  doc_.numeroNonFinito_ = false;
  doc_.PageContent_.resize(std::min(contenuto_, doc_.PageContent_.size()));
  doc_.GraphicsStateStack_.resize(std::min(stati_, doc_.GraphicsStateStack_.size()));
  doc_.CurrentX_ = x_;
  doc_.CurrentY_ = y_;
  doc_.RecordError(metodo_, EDOM, "");
}

}  // namespace pdf
