#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lettore_pdf.h"

namespace pdf {

// Copies into the output the source objects a text refers to, and what they
// refer to in turn, each source object once per output document. An object's
// output number is reserved before what it refers to is read, so a cycle of
// references ends at an object already numbered, and the objects are taken
// from a queue, not by recursion. Nothing is written here: the objects are
// kept until the caller writes them all, and a copy abandoned half-way gives
// back every number it reserved.
class CopiaOggetti {
 public:
  struct OggettoCopiato {
    int32_t numero;
    std::string testo, dati;
    bool conStream;
  };

  CopiaOggetti(LettorePdf& lettore, SourceDocument& sorgente, int32_t& ultimoNumero);
  ~CopiaOggetti();
  CopiaOggetti(const CopiaOggetti&) = delete;
  CopiaOggetti& operator=(const CopiaOggetti&) = delete;

  // The text with each reference replaced by the output number of its object.
  std::string CopyResources(std::string_view testo);
  const std::vector<OggettoCopiato>& oggetti() const { return oggetti_; }
  // The copy is complete: the numbers stay given.
  void conferma() { confermata_ = true; }

 private:
  std::string riscrivi(std::string_view testo);
  std::string riferimentoUscita(int32_t numero);

  LettorePdf& lettore_;
  SourceDocument& sorgente_;
  int32_t& ultimoNumero_;
  const int32_t ultimoIniziale_;
  std::vector<int32_t> assegnati_;
  std::deque<int32_t> daCopiare_;
  std::vector<OggettoCopiato> oggetti_;
  bool confermata_ = false;
};

}  // namespace pdf
