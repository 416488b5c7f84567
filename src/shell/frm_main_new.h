/*
 * Declares the main window both as a Qt window and as the FinestraPrincipale that the start-up
 * code is given. The caller constructs it, calls avvia() and ends the program if that returns
 * false.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "avvio.h"
#include "finestra_principale.h"
#include "icona_notifica.h"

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
  // The start-up object exists from construction on; the reference is valid as long as the window
  // lives.
  const Avvio& avvio() const { return *avvio_; }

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

 protected:
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void cmdUscita_Click();

  Contesto c_;
  // Passed to the constructor of avvio_ and to each CheckUserOnline, so both work with the same
  // state. It must stay declared ahead of avvio_, as members are built in this order and destroyed
  // in reverse.
  StatoFinestraPrincipale stato_;
  IconaNotifica iconaNotifica_;
  std::unique_ptr<Avvio> avvio_;
  QFrame* frameAllineamento_;
  QLabel* infoAllinea_;
  QLabel* lUserOnline_;
  QPushButton* command5_;
  QPushButton* cmdUscita_;
  // Whether this window has an override cursor on Qt's stack.
  bool attesa_ = false;
  // True from a successful avvia() until the window closes.
  bool avviata_ = false;
};

// The caption of the main window.
inline const QString titoloFinestraPrincipale =
    QStringLiteral("Brivanto [gestione contratti e compensi sportivi A.S.D./S.S.D.]");

}  // namespace brivanto
