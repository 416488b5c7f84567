#pragma once

#include <QDialog>
#include <memory>

#include "contesto_programma.h"

namespace Ui {
class frmMainSportRick;
}

namespace brivanto {

// "Connessione a SportRick": the three steps of the import, each its own
// window, shown modally.
class frmMainSportRick final : public QDialog {
  Q_OBJECT

 public:
  explicit frmMainSportRick(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmMainSportRick() override;

 private:
  Contesto c_;
  std::unique_ptr<Ui::frmMainSportRick> ui_;
};

}  // namespace brivanto
