#pragma once

#include <QString>

namespace brivanto {

// The four steps of an update, each with its label in the window:
// labServer, LblINF, LblDLD, LblUPD.
enum class PassoLiveUpdate { server, informazioni, download, aggiornamento };

// A step label's colour: navy before the step, orange while it runs (or
// skipped, "[ x ]"), green once done.
enum class StatoPasso { nonIniziato, inCorso, fatto };

// What a step label shows: its text (with its marker, "[ . ] ...") and its
// colour.
struct EtichettaPasso {
  QString testo;
  StatoPasso stato = StatoPasso::nonIniziato;
};

// The updater's window as the update run drives it. It shows what it is
// told at once, although the steps around it block.
class FinestraLiveUpdate {
 public:
  virtual ~FinestraLiveUpdate() = default;
  virtual void mostraPasso(PassoLiveUpdate passo, const EtichettaPasso& etichetta) = 0;
  // The progress bar, 0 to 100.
  virtual void mostraAvanzamento(int valore) = 0;
  // The counter of the statements a data load has run (infoRecord) beside
  // the progress bar; an empty text hides it.
  virtual void mostraContatore(const QString& testo) = 0;
  virtual void mostraDidascalia(const QString& testo) = 0;
  virtual void cursoreAttesa(bool attesa) = 0;
  // Waits the given seconds, the window kept alive all the while.
  virtual void pausa(int secondi) = 0;
  virtual void segnaleAcustico() = 0;
  // Lets the window handle what is waiting (a long step keeps it alive).
  virtual void cedi() = 0;
};

}  // namespace brivanto
