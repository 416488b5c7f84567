#pragma once

#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "export_g2_zucchetti.h"

// "[BETA] Export Contabilità": the Zucchetti G2 accounting codes of each
// centre, or of all centres (the blank entry, id -1).
namespace brivanto {

class ExpContabilita {
 public:
  explicit ExpContabilita(const Contesto& c) : c_(c) {}

  // The user's centres by their short code, after a blank entry (-1) that
  // stands for all centres; nothing selected.
  Elenco centri();

  // A centre chosen: its codes, or none when it has none yet (the window
  // then shows empty fields).
  std::optional<CodiciG2> scegliCentro(qint64 idCentro);
  // Whether the chosen centre has its codes stored.
  bool esistente() const { return esistente_; }

  // "Salva": the codes as typed, cut to their widths, apostrophes as
  // backticks; updates the centre's row or inserts it, and says which.
  // False when no centre (nor the blank entry) was chosen, which the user
  // is told, or when the database refused (the data store told why).
  bool salva(const CodiciG2& codici);

 private:
  Contesto c_;
  // None until the user chooses a centre or the blank entry.
  std::optional<qint64> idCentro_;
  bool esistente_ = false;
};

}  // namespace brivanto
