#include "live_update.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "aggiornamento_database.h"
#include "ambiente_dati.h"
#include "blocco_file.h"
#include "cartella_dati.h"
#include "cliente_http.h"
#include "installazione.h"
#include "orologio.h"
#include "postazione.h"
#include "prodotti.h"

namespace brivanto {

namespace {

const QString domandaErrore = QStringLiteral("Si è verificato un errore, desideri visualizzare il messaggio");
const QString titoloErrore = QStringLiteral("ATTENZIONE...");

}  // namespace

LiveUpdate::LiveUpdate(ImpiantoLiveUpdate impianto, PortiLiveUpdate porti, FinestraLiveUpdate& finestra)
    : i_(std::move(impianto)),
      p_(std::move(porti)),
      finestra_(finestra),
      riga_(leggiRigaComando(i_.rigaComando)),
      log_(p_.orologio),
      cartellaTemp_(QDir(i_.cartellaProgramma).filePath(QStringLiteral("TEMP"))),
      cartellaBackup_(QDir(i_.cartellaProgramma).filePath(cartellaBackupAggiornamenti)) {}

LiveUpdate::~LiveUpdate() = default;

bool LiveUpdate::avvia() {
  finestra_.mostraDidascalia(didascaliaAvvio(riga_, i_.versioneInstallata));
  if (!preparaCartelle() || !annullaInterrotto()) return false;
  eliminaTEMP();
  ResetForm();
  if (riga_.automatico)
    p_.interazione.messaggio(QStringLiteral("Aggiornamento Live Update ZEMO software effettuato. Adesso è possibile "
                                            "verificare la disponibilità degli altri aggiornamenti"),
                             QStringLiteral("LiveUpdate"), Icona::informazione);
  return true;
}

// The program folder must take new files: an installation shared by every
// user of the PC, in a folder this user may not write, is not updated here.
bool LiveUpdate::preparaCartelle() {
  QTemporaryFile prova(QDir(i_.cartellaProgramma).filePath(QStringLiteral(".prova-scrittura-XXXXXX")));
  if (prova.open() && QDir().mkpath(cartellaBackup_) && QDir().mkpath(cartellaTemp_)) return true;
  p_.interazione.messaggio(
      QStringLiteral("Brivanto non può essere aggiornato da questo utente: nella cartella del programma %1 non è "
                     "possibile scrivere (%2).\r\nUn'installazione comune a tutti gli utenti del PC si aggiorna "
                     "come amministratore, o con il gestore dei pacchetti del sistema.")
          .arg(QDir::toNativeSeparators(i_.cartellaProgramma), prova.errorString()),
      titoloAttenzione, Icona::errore);
  return false;
}

// A run that died before its end is undone first, under the lock, which
// goes again once it is done: the downloads of this run do not hold it.
bool LiveUpdate::annullaInterrotto() {
  if (!aggiornamentoInterrotto(i_.cartellaProgramma)) return true;
  const Esito<bool> libera = bloccaInstallazione();
  if (!libera || !*libera) {
    p_.interazione.messaggio(libera ? QStringLiteral("Prima di effettuare l'aggiornamento chiudere l'applicazione.")
                                    : libera.motivo(),
                             titoloAttenzione, Icona::informazione);
    return false;
  }
  const Esito<bool> annullato = Installazione::annullaInterrotta(i_.cartellaProgramma);
  blocco_->rilascia();
  if (!annullato) {
    p_.interazione.messaggio(QStringLiteral("Un aggiornamento precedente si è interrotto e non è stato possibile "
                                            "riportare Brivanto alla versione installata prima:\r\n%1\r\nNon avviare "
                                            "Brivanto e rivolgersi al supporto tecnico.")
                                 .arg(annullato.motivo()),
                             titoloAttenzione, Icona::errore);
    return false;
  }
  ripristinata_ = true;
  p_.interazione.messaggio(QStringLiteral("Un aggiornamento precedente si era interrotto: Brivanto è stato riportato "
                                          "alla versione installata prima."),
                           titoloAttenzione, Icona::informazione);
  return true;
}

// The data folder's lock, taken alone: no copy of the program may run
// while the update works, and none can start.
Esito<bool> LiveUpdate::bloccaInstallazione() {
  if (blocco_ && blocco_->preso()) return true;
  if (const EsitoSemplice pronta = preparaCartellaDati(i_.cartellaDati); !pronta)
    return Esito<bool>::fallito(pronta.motivo());
  blocco_ = std::make_unique<BloccoFile>(QDir(i_.cartellaDati).filePath(nomeFileBlocco));
  return conAttesa([this] { return blocco_->prendi(BloccoFile::Modo::esclusivo); });
}

// A lock the program that started the update still holds: it ends right
// after, so it has a few seconds.
Esito<bool> LiveUpdate::conAttesa(const std::function<Esito<bool>()>& prendi) {
  for (int secondi = 0;; ++secondi) {
    const Esito<bool> preso = prendi();
    if (!preso || *preso || secondi == attesaProgramma) return preso;
    finestra_.pausa(1);
  }
}

void LiveUpdate::eliminaTEMP() {
  const QDir temp(cartellaTemp_);
  for (const QFileInfo& f : temp.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (f.isDir() && !f.isSymLink())
      QDir(f.filePath()).removeRecursively();
    else
      QFile::remove(f.filePath());
  }
  log_.annotaLOG(QStringLiteral("Files temporanei eliminati"));
}

QString LiveUpdate::temp(const QString& nome) const { return QDir(cartellaTemp_).filePath(nome); }

void LiveUpdate::ResetForm() {
  const QString testi[] = {QStringLiteral("[   ] Collegamento al server..."), QStringLiteral("[   ] Lettura informazioni"),
                           QStringLiteral("[   ] Download files"), QStringLiteral("[   ] Aggiornamento files")};
  for (int i = 0; i < 4; ++i) impostaPasso(static_cast<PassoLiveUpdate>(i), testi[i], StatoPasso::nonIniziato);
}

void LiveUpdate::impostaPasso(PassoLiveUpdate passo, const QString& testo, StatoPasso stato) {
  finestra_.mostraPasso(passo, {testo, stato});
}

// The log of the day in the data folder's logs: a missing folder is made,
// and nothing else is touched.
void LiveUpdate::apriLog() {
  const QDir logs(QDir(i_.cartellaDati).filePath(QStringLiteral("logs")));
  QDir().mkpath(logs.path());
  log_.apri(logs.filePath(nomeFileLog(prodotto_->cartellaServer, p_.postazione.nomeComputer(), p_.orologio.oggi(),
                                      riga_.barra)));
  log_.annotaLOG(QStringLiteral("[START]"));
  if (ripristinata_)
    log_.annotaLOG(QStringLiteral("*** Aggiornamento precedente interrotto: ripristinata la versione installata prima"));
}

int LiveUpdate::CmdAGGIORNA_Click() {
  ResetForm();
  prodotto_ = &scegliProdotto(i_.cartellaProgramma);
  finestra_.mostraDidascalia(didascaliaProdotto(prodotto_->chiave, i_.versioneInstallata));
  apriLog();
  scaricando_ = true;
  for (const auto passo : {&LiveUpdate::sceltaServer, &LiveUpdate::letturaInformazioni, &LiveUpdate::scaricaPacchetti,
                           &LiveUpdate::installaPacchetti})
    if (const Fine fine = (this->*passo)()) {
      scaricando_ = false;
      return *fine;
    }
  return fineNormale();
}

bool LiveUpdate::chiediInterruzione() {
  if (!scaricando_) return false;
  if (interrotto_) return true;
  if (!p_.interazione.domanda(QStringLiteral("Vuoi interrompere l'aggiornamento? Brivanto non è ancora stato modificato."),
                              QStringLiteral("Live update"), Icona::domanda, true))
    return false;
  // The answer may come once the downloads are over and the install has
  // begun: then the run goes on to its end.
  if (!scaricando_) return false;
  interrotto_ = true;
  p_.http.annulla();
  return true;
}

// Stopped by the user while downloading: nothing was locked or changed, and
// the program that ended for the run starts again.
int LiveUpdate::interruzione() {
  finestra_.cursoreAttesa(false);
  eliminaTEMP();
  log_.annotaLOG(QStringLiteral("*** Aggiornamento interrotto dall'utente durante il download: nulla è stato modificato"));
  p_.interazione.messaggio(QStringLiteral("Aggiornamento interrotto: Brivanto non è stato modificato."),
                           QStringLiteral("Live update"), Icona::informazione);
  riparti();
  log_.chiudi();
  return 1;
}

int LiveUpdate::fineNormale() {
  impostaPasso(PassoLiveUpdate::aggiornamento, QStringLiteral("[ v ] Aggiornamento files"), StatoPasso::fatto);
  barra(0);
  finestra_.cursoreAttesa(false);
  eliminaTEMP();
  rilascia();
  if (riga_.senzaMessaggio) {
    log_.annotaLOG(QStringLiteral("*** Messaggio fine aggiornamento -> ESCLUSO DA RIGA DI COMANDO /NOMSG"));
  } else {
    p_.interazione.messaggio(QStringLiteral("Aggiornamento %1 eseguito").arg(prodotto_->cartellaServer.toUpper()),
                             QStringLiteral("Live update"), Icona::informazione);
    riavvia();
  }
  log_.annotaLOG(QStringLiteral("[STOP]"));
  log_.annotaLOG({});
  log_.annotaLOG({});
  log_.chiudi();
  return 0;
}

// Any failure: the files already replaced go back, the user may read why,
// and the log keeps it. When the old installation stands (put back, or
// never touched) it is started again, as the update would have started the
// new one.
int LiveUpdate::erroreGenerico(const QString& motivo) {
  if (ultimoErrore_.isEmpty()) ultimoErrore_ = motivo;
  aggiornamentoDb_.reset();
  const bool cambiata = installazione_ && installazione_->iniziata();
  const EsitoSemplice annullata = cambiata ? installazione_->annulla() : riuscito();
  eliminaTEMP();
  finestra_.cursoreAttesa(false);
  if (p_.interazione.domanda(domandaErrore, titoloErrore, Icona::errore))
    p_.interazione.messaggio(ultimoErrore_, QStringLiteral("Errore..."), Icona::avviso);
  log_.annotaLOG(QStringLiteral("*** ") + ultimoErrore_);
  if (cambiata && !annullata) {
    log_.annotaLOG(QStringLiteral("*** Ripristino non riuscito: ") + annullata.motivo());
    p_.interazione.messaggio(QStringLiteral("Non è stato possibile riportare Brivanto alla versione installata prima:"
                                            "\r\n%1\r\nIl ripristino sarà ritentato al prossimo avvio di "
                                            "ZEMOliveUpdate: non avviare Brivanto prima.")
                                 .arg(annullata.motivo()),
                             titoloAttenzione, Icona::errore);
  } else if (cambiata) {
    log_.annotaLOG(QStringLiteral("Ripristinata la versione installata prima"));
    p_.interazione.messaggio(QStringLiteral("L'aggiornamento non è stato completato: Brivanto è stato riportato alla "
                                            "versione installata prima."),
                             titoloAttenzione, Icona::informazione);
  }
  // The installation as it was: the program that ended for the update runs
  // again; one that could not be put back must not.
  if (!cambiata || annullata) riparti();
  log_.chiudi();
  return 1;
}

// A package that cannot be unpacked: nothing has been replaced yet.
int LiveUpdate::archivioCorrotto(const QString& motivo) {
  eliminaTEMP();
  finestra_.cursoreAttesa(false);
  p_.interazione.messaggio(motivo, titoloProgramma, Icona::errore);
  p_.interazione.domanda(domandaErrore, titoloErrore, Icona::errore);
  log_.annotaLOG(QStringLiteral("*** File compresso corrotto/errato"));
  log_.annotaLOG(QStringLiteral("*** ") + motivo);
  riparti();
  log_.chiudi();
  return 1;
}

// The program or another PC has the database open: the packages already
// downloaded go, and the next run fetches them again.
int LiveUpdate::occupato(const QString& dettaglio) {
  finestra_.cursoreAttesa(false);
  eliminaTEMP();
  p_.interazione.messaggio(QStringLiteral("Prima di effettuare l'aggiornamento chiudere l'applicazione.") + dettaglio,
                           titoloAttenzione, Icona::informazione);
  log_.chiudi();
  return 1;
}

// The log says the program started again only when it did; otherwise it
// keeps why, and the user is told to start it by hand.
void LiveUpdate::riavvia() {
  const EsitoSemplice avviato = p_.avviaProgramma(QDir(i_.cartellaProgramma).filePath(prodotto_->fileProgramma));
  if (avviato) {
    log_.annotaLOG(QStringLiteral("Restart applicazione"));
    return;
  }
  log_.annotaLOG(QStringLiteral("*** Restart applicazione non riuscito: ") + avviato.motivo());
  p_.interazione.messaggio(QStringLiteral("Brivanto non è stato riavviato: %1.\r\nAvviarlo dalla cartella del programma.")
                               .arg(avviato.motivo()),
                           titoloAttenzione, Icona::avviso);
}

// A run that ends without installing started again the program that ended
// for it, as the installed release (unless "/NOMSG").
void LiveUpdate::riparti() {
  rilascia();
  if (!riga_.senzaMessaggio && prodotto_) riavvia();
}

// The database and the lock go before the program starts again.
void LiveUpdate::rilascia() {
  aggiornamentoDb_.reset();
  db_.reset();
  if (blocco_) blocco_->rilascia();
}

}  // namespace brivanto
