#pragma once

#include <QDialog>
#include <memory>

#include "contesto.h"
#include "tip.h"

namespace Ui {
class frmTip;
}

namespace brivanto {

// The tip of the day, from the tips file of the data folder.
class frmTip final : public QDialog {
  Q_OBJECT

 public:
  explicit frmTip(Contesto contesto, QWidget* parent = nullptr);
  ~frmTip() override;

  // Reads the tips file and shows a tip; false, with nothing to show, when
  // the file cannot be read.
  bool carica();

 private:
  void cmdNextTip_Click();
  void mostraSuggerimento();

  Contesto c_;
  Suggerimenti suggerimenti_;
  std::unique_ptr<Ui::frmTip> ui_;
};

}  // namespace brivanto
