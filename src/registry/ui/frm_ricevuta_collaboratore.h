#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "elenco_ricevute_collaboratore.h"
#include "ricevuta_collaboratore.h"

namespace Ui {
class SchedaRicevute;
}

class QComboBox;
class QMenu;
class QTreeWidgetItem;

namespace brivanto {

class ModelloCompensi;

// The receipts tab of the collaborator card: the receipt being entered
// (its month, contract, lines, amounts and withholding) above, the
// collaborator's receipts of the year below.
class SchedaRicevute final : public QWidget {
  Q_OBJECT

 public:
  SchedaRicevute(const Contesto& contesto, QWidget* genitore = nullptr);
  ~SchedaRicevute() override;

  // The tab of a stored collaborator.
  void prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome);
  // The tab is shown: the year's list and contracts, read again unless the
  // user keeps the receipt being typed.
  void mostra();
  // The collaborator's preferred payment mode (the index of the card's
  // list: 0 none, 1 cheque, 2 transfer, 3 cash).
  void impostaPagamentoPreferito(int indice);
  // What closing the card would lose of the receipt being entered, as a
  // sentence; empty when nothing.
  QString perdita() const { return ricevuta_.perdita(); }
  // What the card tells of the personal data: the residence chosen (region
  // and comune ids and names) and whether the birthplace is there.
  struct Anagrafica {
    qint64 idRegione = 0, idComune = 0;
    QString regione, comune;
    bool nascita = false;
  };
  void impostaAnagrafica(std::function<Anagrafica()> anagrafica) { anagrafica_ = std::move(anagrafica); }

 signals:
  // The other tabs are off while a stored receipt is modified.
  void modifica(bool inCorso);
  // The birthplace is missing: the card shows it.
  void mancaNascita();

 private:
  void collega();
  void creaMenu();
  // True when the receipt being typed may go; otherwise `scelta` shows
  // `indiceMostrato` again.
  bool lascia(QComboBox* scelta, int indiceMostrato);
  void popolaContrattiRicevute();
  void cAnno_Click();
  void cAnnoRif_Click();
  void cContrattiRIF_Click();
  void tDataPag_Change();
  void tDataPag_LostFocus();
  void cmdCalcola_Click();
  void cmdRicalcola_Click();
  void cmdInsRicevuta_Click();
  void Command1_Click();
  void cmdRimbViaggio_Click();
  void apriRicevuta();
  void visRicevuteDIP();
  void didascalie(int anno);
  void leggiCampi();
  void mostraCampi();
  void esito(const EsitoAzione<>& e);
  void fineModifica();
  QTreeWidgetItem* voceScelta() const;
  const RigaRicevuteDip* rigaScelta() const;
  bool ultimaScelta() const;

  Contesto c_;
  std::unique_ptr<Ui::SchedaRicevute> ui_;
  RicevutaCollaboratore ricevuta_;
  ElencoRicevuteCollaboratore elenco_;
  ModelloCompensi* modello_;
  QMenu* mnuRicevute_ = nullptr;
  QList<VoceContratto> contratti_;
  QList<RigaRicevuteDip> righeElenco_;
  std::function<Anagrafica()> anagrafica_;
};

}  // namespace brivanto
