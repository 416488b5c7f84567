#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "finestra_live_update.h"
#include "interazione.h"
#include "log_live_update.h"
#include "manifesto.h"
#include "riga_comando.h"
#include "server_aggiornamenti.h"

namespace brivanto {

class AggiornamentoDatabase;
class AmbienteDati;
class ArchivioZip;
class BloccoFile;
class ClienteHttp;
class Installazione;
class Orologio;
class Postazione;
struct Prodotto;

// Where the update works and what it trusts.
struct ImpiantoLiveUpdate {
  QString cartellaProgramma;  // the updater's own folder, beside the program it updates
  QString cartellaDati;       // the data folder: the database, its lock file, the logs
  QString rigaComando;
  QString versioneInstallata;  // M.mm.rrr
  QString chiavePubblica;      // the minisign public key the releases are signed with
  // Each download's deadline (scadenzaDownload): its floor in seconds and
  // the slowest line expected.
  int scadenzaMinima = scadenzaMinimaDownload;
  qint64 byteAlSecondo = byteAlSecondoDownload;
};

// The ports of the outside world the update uses.
struct PortiLiveUpdate {
  ClienteHttp& http;
  ArchivioZip& zip;
  Interazione& interazione;
  AzioniProgramma& azioni;
  const Orologio& orologio;
  const Postazione& postazione;
  // Starts a program without waiting for it (avviaProgramma); the reason
  // when it could not.
  std::function<EsitoSemplice(const QString&)> avviaProgramma;
};

// ZEMOliveUpdate's one update run, from the choice of the server to the
// restart of the main program (FrmMAIN's logic). A release is installed
// only when its manifest carries the maker's signature, names this product
// and a version newer than the installed one, and every package matches it.
// Everything is downloaded, checked and unpacked first, each download with
// a deadline from its size in the manifest, while the program may still
// run and the user may stop the update; only then is the data folder's
// lock taken, for the install alone: a verified backup of the database,
// then the database and the program files, so that a run that fails or
// dies leaves the old installation or the new one, never a mix of the two.
class LiveUpdate {
 public:
  LiveUpdate(ImpiantoLiveUpdate impianto, PortiLiveUpdate porti, FinestraLiveUpdate& finestra);
  ~LiveUpdate();

  // The start, before the window shows: the working folders, the undoing of
  // a run that did not end, the staging folder emptied, the step labels
  // reset, the "AUTO" box. False when no update can run here (the user has
  // been told why).
  bool avvia();
  // The update run (the click of the hidden CmdAGGIORNA). Every way out of
  // it ends the process: the exit code, 0 when the release was installed or
  // none was due.
  int CmdAGGIORNA_Click();
  // Empties the staging folder TEMP.
  void eliminaTEMP();
  // The user asks to stop (the window's close): while the run is still
  // downloading, and the user confirms, the download under way is given
  // up and the run ends with nothing changed. False when the run is past
  // that point (or declined), and goes on.
  bool chiediInterruzione();

  LogLiveUpdate& log() { return log_; }

 private:
  // A step that ends the run gives the process's exit code.
  using Fine = std::optional<int>;
  // Seconds the program that started the update may take to end.
  static constexpr int attesaProgramma = 5;

  void ResetForm();
  void impostaPasso(PassoLiveUpdate passo, const QString& testo, StatoPasso stato);
  void barra(int valore) { finestra_.mostraAvanzamento(valore); }
  bool preparaCartelle();
  bool annullaInterrotto();
  Esito<bool> bloccaInstallazione();
  Esito<bool> conAttesa(const std::function<Esito<bool>()>& prendi);
  void apriLog();
  Fine sceltaServer();
  bool provaServer(const ServerAggiornamenti& server);
  Fine letturaInformazioni();
  Fine leggiManifestoFirmato();
  Fine installazioneLibera();
  Fine copiaDiSicurezza();
  Fine scaricaPacchetti();
  Fine scaricaPacchetto(const QString& nome);
  Fine installaPacchetti();
  Fine aggiornaArchivio();
  Fine confermaAggiornamento();
  bool applicaProgrammi(const QString& cartella);
  bool installaFile(const QString& cartella, const QString& nome);
  int fineNormale();
  int erroreGenerico(const QString& motivo);
  int archivioCorrotto(const QString& motivo);
  int occupato(const QString& dettaglio = {});
  int interruzione();
  int scadenza(qint64 byte) const { return scadenzaDownload(byte, i_.scadenzaMinima, i_.byteAlSecondo); }
  void riavvia();
  void riparti();
  void rilascia();
  QString temp(const QString& nome) const;

  ImpiantoLiveUpdate i_;
  PortiLiveUpdate p_;
  FinestraLiveUpdate& finestra_;
  RigaComando riga_;
  const Prodotto* prodotto_ = nullptr;
  LogLiveUpdate log_;
  QString ultimoErrore_;
  QString cartellaTemp_;
  QString cartellaBackup_;  // LIVEbak
  QString cartellaRun_;     // LIVEbak/<stamp>: this run's backups
  ServerAggiornamenti server_;
  QString versioneAnnunciata_;  // lastver.txt's
  Manifesto manifesto_;
  std::unique_ptr<BloccoFile> blocco_;
  std::unique_ptr<AmbienteDati> db_;
  std::unique_ptr<AggiornamentoDatabase> aggiornamentoDb_;  // its transaction open until the run is confirmed
  std::unique_ptr<Installazione> installazione_;
  bool ripristinata_ = false;  // the start undid a run that did not end
  bool scaricando_ = false;    // nothing is locked or changed yet: the user may stop the run
  bool interrotto_ = false;    // the user stopped it
};

}  // namespace brivanto
