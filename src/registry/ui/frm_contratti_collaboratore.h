#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "atti_contratto.h"
#include "contratti_collaboratore.h"
#include "operazioni_contratto.h"

namespace Ui {
class SchedaContratti;
}

class QAction;
class QMenu;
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
  // What closing the card would lose of this tab, as sentences; empty when
  // nothing: a new contract with something chosen, typed or added, or a
  // stored one whose header, rows or acts changed since it was loaded; a
  // qualification row typed in the row's fields and not added (or its
  // modification not confirmed).
  QString perdita();
  // Before a document that holds the contract: whether the collaborator's
  // birthplace is there (the card tells the user and shows the field when
  // it is not).
  void impostaControlloNascita(std::function<bool()> controllo) { controlloNascita_ = std::move(controllo); }

 signals:
  // The other tabs are off while a contract is modified.
  void modifica(bool inCorso);
  // The list changed: whether the collaborator has contracts.
  void contrattiCambiati(bool presenti);
  // A flat-rate contract was stored: its receipt comes next.
  void vaiARicevute();
  // A contract was deleted with its receipts.
  void ricevuteCambiate();

 private:
  void collega();
  void preparaLayoutContratti();
  void visContrattiDIP();
  void modoNuovo();
  void listContratti_DblClick();
  void caricaSelezionato();
  void svuotaTestata();
  void ricordaIniziale();
  bool inSospeso();
  bool rigaInSospeso() const;
  // The sentence that names the row in the row's fields not added (or its
  // modification not confirmed); empty when there is none.
  QString perditaRiga() const;
  void ricordaRiga();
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
  void rimettiRiga(qint64 id);
  void mostraRighe();
  void pulisciRiga();
  RigaQualifica rigaDaCampi() const;
  TestataContratto testata() const;
  void creaMenu();
  void collegaDocumenti();
  void stampaNuovoContratto(qint64 idContratto, const TestataContratto& t);
  QAction* voce(const char* nome) const;
  QStringList chiaveSelezionata() const;
  void abilitaMenu(QTreeWidgetItem* riga);
  bool mnuModContratto_Click();
  void duplica(bool annoSuccessivo);
  void mnuDelContratto_Click();
  DateContratto dateDaCampi() const;
  void campiDaDate(const DateContratto& d);
  void apriAtti(QChar operazione);
  void riempiCombo(QWidget* combo, const QString& tabella, const QString& testo, const QString& vuota = {},
                   const QString& filtroAuth = {});

  Contesto c_;
  std::unique_ptr<Ui::SchedaContratti> ui_;
  ContrattiCollaboratore contratti_;
  OperazioniContratto operazioni_;
  QMenu* mnuContratti_ = nullptr;
  std::function<bool()> controlloNascita_;
  qint64 idContrattoCorrente_ = 0;
  QList<RigaQualifica> righe_;
  QList<qint64> rimosse_;
  int modificata_ = -1;  // the pending row being modified
  // The header's fields and the rows as the contract was loaded, or as a
  // new one starts: what tells the user's changes.
  QStringList testataIniziale_;
  QList<RigaQualifica> righeIniziali_;
  // The row's fields as last emptied or loaded for modification.
  RigaQualifica rigaMostrata_;
};

}  // namespace brivanto
