#pragma once

#include <QDialog>
#include <memory>

#include "opzioni_modello.h"

namespace Ui {
class frmOpContratti;
}

class QRadioButton;

namespace brivanto {

// "Opzioni di stampa contratto personalizzato": the list styles of the
// premises and articles and the font size of a template.
class frmOpContratti final : public QDialog {
  Q_OBJECT

 public:
  frmOpContratti(Contesto c, qint64 idModello, QWidget* genitore = nullptr);
  ~frmOpContratti() override;

 private:
  QList<QRadioButton*> stili(QChar sezione) const;
  void salva();

  std::unique_ptr<Ui::frmOpContratti> ui_;
  OpzioniModello logica_;
  qint64 idModello_;
};

}  // namespace brivanto
