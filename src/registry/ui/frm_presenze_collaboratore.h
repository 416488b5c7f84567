#pragma once

#include <QWidget>
#include <memory>

#include "registro_presenze.h"

namespace Ui {
class SchedaPresenze;
}

class QStandardItemModel;

namespace brivanto {

// The attendance tab of the collaborator card: the collaborator's
// attendance at a centre in a month as a list or a calendar, with the
// monthly summary, deletion and the print; new rows are entered in the
// attendance register, which the tab opens. The register's own logic
// serves both, so the month's days and amounts are the same in each.
class SchedaPresenze final : public QWidget {
  Q_OBJECT

 public:
  explicit SchedaPresenze(const Contesto& contesto, QWidget* genitore = nullptr);
  ~SchedaPresenze() override;

  // The tab of a stored collaborator (the session's idDipCorrente).
  void prepara(bool solaLettura);

 private:
  void collega();
  void popolaContrattiPresenze();
  void popolaPresenze();
  void mostraVista(bool calendario);
  void cmdAddPresenza_Click();
  void cmdEliminaP_Click();

  Contesto c_;
  std::unique_ptr<Ui::SchedaPresenze> ui_;
  RegistroPresenze registro_;
  QStandardItemModel* righe_;
  QStandardItemModel* riepilogo_;
  bool solaLettura_ = false;
};

}  // namespace brivanto
