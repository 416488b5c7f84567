#pragma once

#include <QDialog>
#include <QList>
#include <memory>
#include <utility>

#include "opzioni.h"
#include "profili_smtp.h"

namespace Ui {
class frmOpzioni;
}

class QCheckBox;

namespace brivanto {

class FinestraPrincipale;

// "Configurazioni": the installation's settings on their tabs, applied
// together, and the outgoing-mail profiles of the "Email" tab, which are
// saved by the tab's own buttons.
class frmOpzioni final : public QDialog {
  Q_OBJECT

 public:
  frmOpzioni(const Contesto& contesto, FinestraPrincipale& finestra, PaginaOpzioni scheda = PaginaOpzioni::backup,
             QWidget* genitore = nullptr);
  ~frmOpzioni() override;

  void mostraScheda(PaginaOpzioni scheda);

 private:
  void preparaFunzioni();
  void preparaElenchi();
  void mostraValori(const ValoriOpzioni& v);
  ValoriOpzioni valori() const;
  void collegaModifiche();
  void mostraUltimoBackup();
  void abilitaRigheRicevuta();
  bool cmdApplica_Click();
  void cmdBackup_Click();
  void cmdSfoglia_Click();
  void cmdTestSR_Click();
  void fuocoSu(const QString& campo);

  // The "Email" tab (frm_opzioni_email.cpp).
  void preparaEmail();
  void riempiProfili(const QString& daMostrare = {});
  void cNomeProfiloSMTP_Click(int indice);
  void ckAuthSMTP_Click(bool attiva);
  void profiloModificato();
  void cmdAnnullaProfilo_Click();
  void cmdTestIMAP_Click();
  void cmdSalvaProfilo_Click();
  void cmdEliminaProfilo_Click();
  ProfiloSmtp profilo() const;
  void mostraProfilo(const ProfiloSmtp& p);
  CampiEmail campiEmail() const;

  Contesto c_;
  FinestraPrincipale& finestra_;
  std::unique_ptr<Ui::frmOpzioni> ui_;
  Opzioni opzioni_;
  ProfiliSmtp profili_;
  // The profile being edited: 0 for a new one.
  qint64 idProfilo_ = 0;
  bool caricamento_ = false;
  // The box of each per-installation feature, by its setting key.
  QList<std::pair<QString, QCheckBox*>> caselleFunzioni_;
};

}  // namespace brivanto
