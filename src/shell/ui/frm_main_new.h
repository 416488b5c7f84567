#pragma once

#include <QMainWindow>
#include <memory>

#include "avvio.h"
#include "finestra_principale.h"
#include "icona_notifica.h"

class QComboBox;
class QLabel;
class QFrame;
class QPushButton;

namespace brivanto {

// The main window: its loading is the program's start-up, its closing the
// shut-down.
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

 protected:
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void cmdUscita_Click();
  QPushButton* pulsante(const QString& nome, const QString& testo);
  QComboBox* filtro(const QString& nome);

  Contesto c_;
  StatoFinestraPrincipale stato_;
  IconaNotifica iconaNotifica_;
  std::unique_ptr<Avvio> avvio_;
  QFrame* frameAllineamento_;
  QLabel* infoAllinea_;
  QLabel* lUserOnline_;
  QLabel* labTitolo_;
  QLabel* labDescr_;
  QLabel* labFooterSoglia_;
  QComboBox* cCentri_;
  QComboBox* cCdC_;
  QComboBox* cSedi_;
  QPushButton* command8_;
  QPushButton* command4_;
  QPushButton* command5_;
  QPushButton* command6_;
  QPushButton* cmdUscita_;
  bool attesa_ = false;
  bool avviata_ = false;
};

// The caption of the main window.
inline const QString titoloFinestraPrincipale =
    QStringLiteral("Brivanto [gestione contratti e compensi sportivi A.S.D./S.S.D.]");

}  // namespace brivanto
