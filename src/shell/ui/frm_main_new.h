#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "avvio.h"
#include "elenco_contratti.h"
#include "finestra_principale.h"
#include "icona_notifica.h"
#include "parole_manutenzione.h"

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace Ui {
class frmMainNEW;
}

namespace brivanto {

class ModelloContratti;
class frmHelp;

// The main window: its loading is the program's start-up, its closing the
// shut-down. It shows the filtered contract list and the command band that
// opens every other form.
class frmMainNEW final : public QMainWindow, public FinestraPrincipale {
  Q_OBJECT

 public:
  explicit frmMainNEW(Contesto contesto, QWidget* parent = nullptr);
  ~frmMainNEW() override;

  // Runs the start-up; false when the program must end.
  bool avvia();
  const Avvio& avvio() const { return *avvio_; }
  // The system asks the program to end (SIGTERM, SIGINT): whatever was
  // being written is rolled back, the shut-down steps run, the program ends.
  void chiudiPerSegnale();

  // The search button's click: fills the list in use again. What other
  // forms call after they changed data.
  void cmdTrova_Click();
  void visContratti(bool semOrder, const QString& campoOrder);
  void visContrattiZIP(bool semOrder, const QString& campoOrder);
  const ModelloContratti& modello() const { return *modello_; }
  const ModelloContratti& modelloCompatto() const { return *modelloCompatto_; }


  void abilita(bool abilitata) override;
  void cursoreAttesa(bool attesa) override;
  void centra() override;
  void creaIconaNotifica() override;
  void rimuoviIconaNotifica() override;
  void mostra() override;
  void massimizza() override;
  void mostraAvanzamento(const QString& testo) override;
  void nascondiAvanzamento() override;
  void cedi() override;
  void mostraUtentiOnline(const QString& testo, const QString& descrizione) override;
  bool ricevuteAbilitate() const override;
  void abilitaRicevute(bool abilitate) override;
  void mostraFiltri(const Elenco& centri, const Elenco& centriDiCosto, const Elenco& sedi) override;
  void abilitaDocumenti(bool abilitati) override;
  void mostraLegendaSoglia(const QString& testo) override;
  void preparaLayout() override;
  void primaRicerca() override;
  void mostraSportRick(bool visibile) override;
  void mostraZucchettiG2(bool visibile) override;
  void mostraLogin() override;
  void barraAvanzamento(int valore, int massimo) override;
  void versioneDaAggiornare() override;
  void mostraAllarme(bool visibile) override;
  int righeContratti() const override;
  void mostraSuggerimento() override;
  void mostraGuida(int passo) override;
  bool chiediPrivacy() override;
  void esitoInSottofondo() override;

 protected:
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void disponiBanda();
  void collegaComandi();
  void collegaFiltri();
  bool comando(const QString& controllo, const QString& traccia);
  void apriCentri();
  void nuovoCollaboratore();
  void apriScheda();
  void listContratti_DblClick(QTableView* vista);
  void apriArchivi();
  void apriRicevute();
  void apriCertificazioni();
  void apriSportRick();
  void ricaricaFiltro(QComboBox* filtro, const Elenco& voci);
  void cmdAliquote_Click();
  // Shows a dialog modally with the normal pointer, even while the start-up
  // keeps the busy one.
  int modale(QDialog& dialogo);
  void chiudiGuida();
  bool libera() const;
  void comunicaEsiti();
  void cmdUscita_Click();
  void Command7_Click();
  void tastoManutenzione(QObject* pulsante, QEvent* evento);
  void cmdOnline_Click();
  void cmdALERT_Click();
  void cmdEspandi_Click();
  void ckAMBIENTE_Click(bool test);
  void comStampa_Click();
  void filtroCambiato();
  void cTipiContratto_Click();
  void cContrattiPers_Click();
  void cAnno_Click();
  void intestazione_Click(QTableView* vista, int colonna);
  FiltriContratti filtriCorrenti() const;
  LettoreElenco lettore() const;
  void riempi(bool compatta, bool semOrder, const QString& campoOrder);
  void mostraLista(bool compatta);
  bool compatta() const;

  Contesto c_;
  StatoFinestraPrincipale stato_;
  std::unique_ptr<Ui::frmMainNEW> ui_;
  IconaNotifica iconaNotifica_;
  std::unique_ptr<Avvio> avvio_;
  ParoleManutenzione manutenzione_;
  ModelloContratti* modello_;
  ModelloContratti* modelloCompatto_;
  QSortFilterProxyModel* ordine_;
  QSortFilterProxyModel* ordineCompatto_;
  QFrame* frameAllineamento_;
  QLabel* infoAllinea_;
  // Tries again to tell the answers of the background work while the window
  // is busy.
  QTimer* attesaLibera_;
  // Counts the PCs online again while the window is idle: one that left
  // frees the receipts button without a restart.
  QTimer* controlloOnline_;
  // The first-use help the window shows without modality.
  QPointer<frmHelp> guida_;
  bool attesa_ = false;
  bool avviata_ = false;
  bool bandaDisposta_ = false;  // the commands of the installation shown or hidden
};

// The caption of the main window.
inline const QString titoloFinestraPrincipale =
    QStringLiteral("Brivanto [gestione contratti e compensi sportivi A.S.D./S.S.D.]");

}  // namespace brivanto
