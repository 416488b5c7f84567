#pragma once

#include <QDialog>
#include <memory>

#include "centri_sportivi.h"
#include "presenze_web.h"

namespace Ui {
class frmCentri;
}

namespace brivanto {

// "Anagrafica Centro Sportivo": the centres, their legal representatives,
// their director online and their bank accounts.
class frmCentri final : public QDialog {
  Q_OBJECT

 public:
  explicit frmCentri(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmCentri() override;
  const CentriSportivi& centri() const { return centri_; }
  // Shows the centre of the id, ready to be corrected; an id not in the
  // list leaves the form as it is.
  void mostraCentro(qint64 idCentro);

 private:
  void caricaElenchi();
  void cCentri_Click();
  void cRegioni_Click();
  void cProvince_Click();
  void cDirettore_Click();
  void cmdInsCentro_Click();
  void cmdElimina_Click();
  void cmdConti_Click();
  void modoInserimento();
  void svuotaCampi();

  const Contesto& c_;
  std::unique_ptr<Ui::frmCentri> ui_;
  PresenzeWEB web_;
  CentriSportivi centri_;
  bool caricamento_ = false;
};

}  // namespace brivanto
