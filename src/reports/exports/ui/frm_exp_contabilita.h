#pragma once

#include <QDialog>
#include <memory>

#include "exp_contabilita.h"

namespace Ui {
class frmExpContabilita;
}

namespace brivanto {

// "[BETA] Export Contabilità": the G2 accounting codes of the chosen centre.
class frmExpContabilita final : public QDialog {
  Q_OBJECT

 public:
  explicit frmExpContabilita(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmExpContabilita() override;

 private:
  void cCentri_Click();
  void Command1_Click();
  void mostra(const CodiciG2& codici);

  Contesto c_;
  std::unique_ptr<Ui::frmExpContabilita> ui_;
  ExpContabilita codici_;
};

}  // namespace brivanto
