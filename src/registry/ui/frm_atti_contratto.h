#pragma once

#include <QDialog>
#include <memory>

#include "atti_contratto.h"

namespace Ui {
class frmScadContratti;
}

namespace brivanto {

// "Prolungamento contratto" / "Cessazione contratto": the acts of the
// contract being modified on the card. The card's dates travel in and out
// through `date`; what the dialog writes stays temporary until the card
// stores the contract.
class frmScadContratti final : public QDialog {
  Q_OBJECT

 public:
  // `operazione` 'P' or 'C'; `contratto` (type and template) and
  // `collaboratore` name them in the log line of an act.
  frmScadContratti(const Contesto& contesto, qint64 idContratto, QChar operazione, DateContratto& date,
                   const QString& contratto, const QString& collaboratore, QWidget* genitore = nullptr);
  ~frmScadContratti() override;

  // An act was stored or deleted since the dialog opened.
  bool scadenzeModificate() const { return scadenzeModificate_; }
  // The end before the act stored here, for the contract's row.
  const QDate& precFine() const { return precFine_; }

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
  DateContratto& date_;
  QString contratto_, collaboratore_;
  bool scadenzeModificate_ = false;
  QDate precFine_;
};

}  // namespace brivanto
