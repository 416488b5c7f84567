#pragma once

#include <QDialog>
#include <memory>

#include "scelta_contratto.h"

namespace Ui {
class frmSceltaContratto;
}

namespace brivanto {

// "Scelta del contratto": the PTEV family's question before a contract is
// printed. It closes only through one of its two buttons.
class frmSceltaContratto final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSceltaContratto(QWidget* genitore = nullptr);
  ~frmSceltaContratto() override;

  SceltaContratto scelta() const { return scelta_; }
  void reject() override {}

 private:
  void scegli(SceltaContratto scelta);

  std::unique_ptr<Ui::frmSceltaContratto> ui_;
  SceltaContratto scelta_ = SceltaContratto::orda;
};

// Shows the question modally and gives its answer; pass it to
// stampaContratto as `[this] { return chiediSceltaContratto(this); }`.
SceltaContratto chiediSceltaContratto(QWidget* genitore);

}  // namespace brivanto
