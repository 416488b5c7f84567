#pragma once

#include <QDialog>
#include <memory>

#include "sr_operatori.h"

namespace Ui {
class frmSR_Operatori;
}

namespace brivanto {

class ElencoSpunte;

// "Allineamento operatori SportRick": a heading's operators for a season
// and the import of the ticked ones as collaborators with their contract.
class frmSR_Operatori final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSR_Operatori(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmSR_Operatori() override;

  void cmdRecuperaIstruttori_Click();

 private:
  void carica();
  void sceltaCambiata();
  void mostra();
  void mostraSpunte();
  void cmdIMPORT_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmSR_Operatori> ui_;
  OperatoriSportRick logica_;
  ElencoSpunte* elenco_;
  QList<CentroSR> centri_;
};

}  // namespace brivanto
