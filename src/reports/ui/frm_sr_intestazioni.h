#pragma once

#include <QDialog>
#include <memory>

#include "sr_intestazioni.h"

namespace Ui {
class frmSR_intestazioni;
}

namespace brivanto {

class ElencoSpunte;

// "Allineamento intestazioni": the club's headings at SportRick and the
// import of the ticked ones as sports centres.
class frmSR_intestazioni final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSR_intestazioni(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmSR_intestazioni() override;

  // What the list shows after a fetch.
  void mostra();

 private:
  void cmdRecuperaIntestazioni_Click();
  void Command1_Click();

  std::unique_ptr<Ui::frmSR_intestazioni> ui_;
  IntestazioniSportRick logica_;
  ElencoSpunte* elenco_;
};

}  // namespace brivanto
