#pragma once

#include <QDialog>
#include <memory>

#include "reports_stampe.h"

namespace Ui {
class frmReports;
}

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace brivanto {

// "Reports & Stampe": the two lists of reports, the filters the chosen one
// understands, the export folder and the run button.
class frmReports final : public QDialog {
  Q_OBJECT

 public:
  explicit frmReports(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmReports() override;

  const ReportsStampe& logica() const { return logica_; }
  // parametriReport as the controls hold it.
  ParametriReport parametriReport() const;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void carica();
  void collega();
  void popolaReports();
  void attivaDisattivaTutti(bool attivo);
  void applica(const FiltriReport& f);
  void lRepStandard_Click();
  void lRepPers_Click();
  void scegli(QListWidget* lista, QListWidget* altra, FiltriReport (ReportsStampe::*scelta)(qint64));
  void cAnnoSportivo_Click();
  void cMesiAnni_Click();
  void dataDigitata();
  void dataLasciata(QLineEdit* campo);
  void cCentri_Click();
  void cTipiContratto_Click();
  void chkStampaF24_Click();
  void ckCSV_Click();
  void cmdSfoglia_Click();
  void cmdVisualizza_Click();
  void cmdNuovoModifica_Click();
  void cmdDuplica_Click();
  void cmdElimina_Click();
  void focus(const QString& controllo);
  void eseguito();
  void sceltaCambiata();
  void svuotaPeriodo(bool annoSportivo, bool meseAnno, bool date);

  Contesto c_;
  std::unique_ptr<Ui::frmReports> ui_;
  ReportsStampe logica_;
  // Raised while code changes the period controls, whose handlers then do
  // nothing.
  bool inPeriodo_ = false;
  // A run was made and nothing was chosen since: Enter does not repeat it.
  bool eseguito_ = false;
};

}  // namespace brivanto
