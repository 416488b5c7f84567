#pragma once

#include <QDialog>
#include <memory>

#include "sr_compensi.h"

namespace Ui {
class frmSR_compensi;
}

namespace brivanto {

class ElencoSpunte;

// "Recupero compensi sportivi": a heading's compensations of a month and
// their import for the receipts.
class frmSR_compensi final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSR_compensi(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmSR_compensi() override;

  void cmdGetCompensi_Click();

 private:
  void carica();
  void sceltaCambiata();
  void mostra();
  void mostraSpunte();
  void ckReplace_Click(bool spuntato);
  void cmdIMPORT_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmSR_compensi> ui_;
  CompensiSportRick logica_;
  ElencoSpunte* elenco_;
  QList<CentroSR> centri_;
};

}  // namespace brivanto
