#pragma once

#include <QDialog>
#include <memory>

#include "centri_costo.h"

namespace Ui {
class frmCcosti;
}

namespace brivanto {

// "Centri di costo": the description only, or with the daily hours
// (frmCcostiNEW) in installations with that option.
class frmCcosti final : public QDialog {
  Q_OBJECT

 public:
  frmCcosti(const Contesto& contesto, bool conOre, QWidget* genitore = nullptr);
  ~frmCcosti() override;
  qint64 idCcostiCorrente() const { return ccosti_.idCcostiCorrente; }

 private:
  void riempiElenco(qint64 daSelezionare);
  void selezione();
  void modifica();
  void salva();
  void elimina();
  void annulla();

  const Contesto& c_;
  std::unique_ptr<Ui::frmCcosti> ui_;
  CentriCosto ccosti_;
  bool conOre_;
};

}  // namespace brivanto
