#pragma once

#include <QWidget>
#include <memory>

#include "finestra_live_update.h"
#include "live_update.h"

namespace Ui {
class FrmMAIN;
}

class QLabel;

namespace brivanto {

// ZEMOliveUpdate's window: the four step labels, the progress bar and the
// hidden CmdAGGIORNA whose click is the update run. It mirrors what the run
// tells it and keeps nothing of its own.
class FrmMAIN final : public QWidget, public FinestraLiveUpdate {
  Q_OBJECT

 public:
  FrmMAIN(ImpiantoLiveUpdate impianto, PortiLiveUpdate porti, QWidget* genitore = nullptr);
  ~FrmMAIN() override;

  // The start, before the window shows; false when no update can run.
  bool avvia() { return logica_.avvia(); }
  // Shows the window, waits a second, runs the update and closes: the
  // process's exit code.
  int esegui();

  void mostraPasso(PassoLiveUpdate passo, const EtichettaPasso& etichetta) override;
  void mostraAvanzamento(int valore) override;
  void mostraContatore(const QString& testo) override;
  void mostraDidascalia(const QString& testo) override;
  void cursoreAttesa(bool attesa) override;
  void pausa(int secondi) override;
  void segnaleAcustico() override;
  void cedi() override;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QLabel* etichetta(PassoLiveUpdate passo) const;

  std::unique_ptr<Ui::FrmMAIN> ui_;
  LiveUpdate logica_;
  int codiceUscita_ = 1;
  bool inCorso_ = false;
};

}  // namespace brivanto
