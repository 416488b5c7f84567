#pragma once

#include <QWidget>
#include <memory>

#include "contratti_collaboratore.h"

namespace Ui {
class SchedaContratti;
}

class QTreeWidgetItem;

namespace brivanto {

// The contracts tab of the collaborator card: the collaborator's contracts,
// a contract's header (its Tag group 2) and its pending qualification rows.
class SchedaContratti final : public QWidget {
  Q_OBJECT

 public:
  SchedaContratti(const Contesto& contesto, PresenzeWEB& web, QWidget* genitore = nullptr);
  ~SchedaContratti() override;

  // The tab of a stored collaborator: its lists filled and a new contract
  // ready.
  void prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome);
  // The contract being modified (0 none): the card undoes its pending acts
  // when it closes.
  qint64 idContrattoCorrente() const { return idContrattoCorrente_; }
  bool haContratti() const;

 signals:
  // The other tabs are off while a contract is modified.
  void modifica(bool inCorso);
  // The list changed: whether the collaborator has contracts.
  void contrattiCambiati(bool presenti);
  // A flat-rate contract was stored: its receipt comes next.
  void vaiARicevute();

 private:
  void collega();
  void preparaLayoutContratti();
  void visContrattiDIP();
  void modoNuovo();
  void listContratti_DblClick();
  void caricaContratto(qint64 idContratto, qint64 idTipo);
  void cTipiContratto_Click();
  void cContrattiPers_Click();
  void cUMcompensi_Click();
  void cCentri_Click();
  void ckLordo_Click(bool lordo);
  void CampiFrameQUALIFICHE(bool valore, bool appoForfait);
  void abilitaCommand();
  void cmdInsContratto_Click();
  void cmdAnnContratto_Click();
  void cmdInsQual_Click();
  void cmdModQual_Click();
  void cmdEliminaQual_Click();
  void mostraRighe();
  void pulisciRiga();
  RigaQualifica rigaDaCampi() const;
  TestataContratto testata() const;
  void riempiCombo(QWidget* combo, const QString& tabella, const QString& testo, const QString& vuota = {},
                   const QString& filtroAuth = {});

  Contesto c_;
  std::unique_ptr<Ui::SchedaContratti> ui_;
  ContrattiCollaboratore contratti_;
  qint64 idContrattoCorrente_ = 0;
  QList<RigaQualifica> righe_;
  QList<qint64> rimosse_;
  int modificata_ = -1;  // the pending row being modified
};

}  // namespace brivanto
