/*
 * Declares the dialog that lists, adds, changes and deletes the bank accounts of one centre.
 */
#pragma once

#include <QDialog>
#include <memory>

#include "conti_correnti.h"

namespace Ui {
class frmContiCorrenti;
}

namespace brivanto {

// "Conti correnti": the bank accounts of one centre.
class frmContiCorrenti final : public QDialog {
  Q_OBJECT

 public:
  frmContiCorrenti(const Contesto& contesto, qint64 idCentro, QString nomeCentro, QWidget* genitore = nullptr);
  ~frmContiCorrenti() override;

 private:
  void popolaConti();
  void modifica();
  void salva();
  void elimina();
  void annulla();
  void modoInserimento();

  const Contesto& c_;
  std::unique_ptr<Ui::frmContiCorrenti> ui_;
  ContiCorrenti conti_;
  QString nomeCentro_;
  // In the same order as the lines of listConti, whose index is used to look up an account here.
  QList<ContoElencato> elencati_;
};

}  // namespace brivanto
