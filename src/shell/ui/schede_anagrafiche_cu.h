#pragma once

#include <QtGlobal>

#include "contesto_programma.h"
#include "schede_cu.h"

class QWidget;

namespace brivanto {

// The registry's forms as the CU screen opens them: the collaborator card
// of a collaborator to correct, and the sports centres form.
class SchedeAnagraficheFinestra final : public SchedeAnagraficheCU {
 public:
  SchedeAnagraficheFinestra(const Contesto& contesto, bool unSoloCentro, QWidget* genitore)
      : c_(contesto), unSoloCentro_(unSoloCentro), genitore_(genitore) {}
  void apriCollaboratore(qint64 idDip) override;
  void apriCentri(qint64 idCentro) override;

 private:
  Contesto c_;
  bool unSoloCentro_;
  QWidget* genitore_;
};

}  // namespace brivanto
