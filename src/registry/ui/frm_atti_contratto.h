#pragma once

#include <QDialog>
#include <memory>

#include "atti_contratto.h"

namespace Ui {
class frmScadContratti;
}

namespace brivanto {

// "Prolungamento contratto" / "Cessazione contratto": the acts of the
// contract being modified on the card. It works on the edit's state
// (`modifica`): its dates, the end before the act and whether an act
// changed; what the dialog writes stays temporary until the card stores
// the contract.
class frmScadContratti final : public QDialog {
  Q_OBJECT

 public:
  // `operazione` 'P' or 'C'; `contratto` (type and template) and
  // `collaboratore` name them in the log line of an act.
  frmScadContratti(const Contesto& contesto, qint64 idContratto, QChar operazione, ModificaContratto& modifica,
                   const QString& contratto, const QString& collaboratore, QWidget* genitore = nullptr);
  ~frmScadContratti() override;

 private:
  void apertura();
  void popolaScadenze();
  void cmdOperazione_Click();
  void cmdElimina_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmScadContratti> ui_;
  AttiContratto atti_;
  QList<Atto> elenco_;
  QChar operazione_;
  ModificaContratto& modifica_;
  QString contratto_, collaboratore_;
};

}  // namespace brivanto
