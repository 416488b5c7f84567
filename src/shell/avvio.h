#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "blocco_file.h"
#include "contesto.h"
#include "controllo_in_sottofondo.h"
#include "ritiro_in_sottofondo.h"

namespace brivanto {

class FinestraPrincipale;

// One named step of the start-up or shut-down. A step that returns false
// ends the program there (a failed login, a refused privacy declaration,
// the updater started, a database that cannot be opened).
struct Passo {
  QString nome;
  std::function<bool()> esegui;
};

// The start-up and shut-down of the program, in their fixed order.
class Avvio {
 public:
  Avvio(Contesto contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);

  QList<Passo> passiAvvio();
  QList<Passo> passiChiusura();

  // Runs the start-up; false when the program must end.
  bool avvia();
  // Runs the shut-down; from its first moment nothing registers this PC
  // again.
  void chiudi();
  // Asks the start-up still running to stop after its current step.
  void interrompi() { interrotto_ = true; }

  // The update check and the withdrawal from the web attendance service
  // that the start-up leaves at work in the background.
  const ControlloInSottofondo& controlloAggiornamenti() const { return controllo_; }
  const RitiroInSottofondo& ritiroPresenze() const { return ritiro_; }
  // One of them has an answer that is still to be told.
  bool daComunicare() const { return ultimaVersione_.has_value() || ritiroFinito_; }
  // Tells what they found, each once (asked by the window when it is idle:
  // see FinestraPrincipale::esitoInSottofondo): a newer release is offered;
  // the lines withdrawn are marked, and those left to withdraw told. False
  // when the program ends to let the updater work.
  bool comunica();

  // Names of the steps run so far, in order.
  const QStringList& eseguiti() const { return eseguiti_; }
  // Why the start failed; empty when it did not, or ended by the user's
  // choice (login cancelled, privacy refused, the updater started).
  const QString& errore() const { return errore_; }

 private:
  bool esegui(const QList<Passo>& passi);
  void traccia(const QString& testo) const;
  Passo tracciato(const QString& nome, const QString& testo) const;
  Passo lungo(const QString& nome, const QString& avviso, std::function<void()> lavoro);
  bool fallisce(const QString& motivo);
  void databaseDanneggiato();
  bool connessioneDatabase();
  bool bloccoAggiornamento(const QString& cartella);
  bool cartelleDiLavoro();
  bool letturaSetup();
  bool identitaDiRipiego();
  bool verificaVersione();
  void caricaFiltri();
  void pulsantiDocumenti();
  void allineaVersioneDue();
  void allineaComuni();
  void allineaCodiciCatastali();
  bool login();
  void controllaAggiornamenti();
  void ritiraQualificheEliminate();
  void comunicaRitiro();
  bool fineCaricamento();

  Contesto c_;
  StatoFinestraPrincipale& stato_;
  FinestraPrincipale& finestra_;
  QStringList eseguiti_;
  QString errore_;
  // The data folder's lock, shared with every copy of the program at work
  // for the whole run, so the updater waits for them all.
  std::optional<BloccoFile> bloccoCartella_;
  ControlloInSottofondo controllo_;
  // What the update check answered, until it is told: the fields of
  // lastver.txt, or none when no server gave them.
  std::optional<std::optional<QStringList>> ultimaVersione_;
  RitiroInSottofondo ritiro_;
  bool ritiroFinito_ = false;  // the withdrawal's round is over, its outcome still to be told
  bool interrotto_ = false;
  bool centriDisponibili_ = false;  // the centre filter holds more than its blank entry
};

// True when a database of version `versioneDatabase` must be brought up to
// the running program's version before use.
bool databaseDaAggiornare(const QString& versioneDatabase, const QString& versioneProgramma);

}  // namespace brivanto
