#pragma once

#include <QDialog>
#include <memory>

#include "rimborsi_viaggio.h"

namespace Ui {
class frmRimborsiAuto;
}

namespace brivanto {

// The travel-expense sheet of the receipt being entered, for the session's
// collaborator. `rimborso` brings the receipt's sheet (none: a new one) and
// takes back the saved sheet and its total; cancelling leaves it as it was.
class frmRimborsiAuto final : public QDialog {
  Q_OBJECT

 public:
  frmRimborsiAuto(const Contesto& contesto, RimborsiViaggio& rimborso, QWidget* genitore = nullptr);
  ~frmRimborsiAuto() override;

 private:
  void collega();
  void calcolaSpese();
  void ckAltro_Click(bool altro);
  void Command2_Click();

  Contesto c_;
  RimborsiViaggio& rimborso_;
  std::unique_ptr<Ui::frmRimborsiAuto> ui_;
};

}  // namespace brivanto
