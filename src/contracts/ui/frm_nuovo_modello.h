#pragma once

#include <QDialog>
#include <memory>

#include "nuovo_modello.h"

namespace Ui {
class frmNuovoModello;
}

namespace brivanto {

// "Nuovo contratto personalizzato": the type and name of a new template.
class frmNuovoModello final : public QDialog {
  Q_OBJECT

 public:
  explicit frmNuovoModello(Contesto c, QWidget* genitore = nullptr);
  ~frmNuovoModello() override;

 private:
  void crea();

  std::unique_ptr<Ui::frmNuovoModello> ui_;
  NuovoModello logica_;
};

}  // namespace brivanto
