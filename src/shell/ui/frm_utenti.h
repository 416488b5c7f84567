#pragma once

#include <QDialog>
#include <memory>

#include "utenti.h"

namespace Ui {
class frmUtenti;
}

namespace brivanto {

// "Gestione utenti": the program's users with their rights, centres and
// sites, the login switch, the days of operation log kept and its print.
class frmUtenti final : public QDialog {
  Q_OBJECT

 public:
  explicit frmUtenti(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmUtenti() override;

 private:
  void preparaGriglia();
  void preparaFiltriLog();
  void riempiUtenti(const QString& daMostrare = {});
  void riempiCentri();
  void riempiSedi();
  void cUtenti_Click();
  void grPermessi_Click(int riga, int colonna);
  void cmdSalva_Click();
  void cmdAddUtente_Click();
  void cmdPassword_Click();
  void cmdElimina_Click();
  void ckLogin_Click(bool attiva);
  void cmdSalvaLog_Click();
  void cmdVisualizza_Click();
  void pulisciGriglia();
  void segnaDiritto(int riga, bool concesso);

  Contesto c_;
  std::unique_ptr<Ui::frmUtenti> ui_;
  Utenti utenti_;
};

}  // namespace brivanto
