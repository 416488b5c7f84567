#include "avvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "aggiornamento.h"
#include "allinea_comuni.h"
#include "allinea_versione2.h"
#include "ambiente_dati.h"
#include "blocchi_collaboratori.h"
#include "blocco_aggiornamento.h"
#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "cliente_http.h"
#include "presenze_web.h"
#include "configurazione_database.h"
#include "copia_sicurezza.h"
#include "date.h"
#include "elenchi.h"
#include "file_sepa_sospesi.h"
#include "comandi_principali.h"
#include "check_user_online.h"
#include "finestra_principale.h"
#include "fix_generali.h"
#include "fix_personalizzati.h"
#include "guida_principale.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "motore_ritenute.h"
#include "numerazione_ricevute.h"
#include "numero_generale.h"
#include "orologio.h"
#include "permesso_negato.h"
#include "postazione.h"
#include "privacy.h"
#include "riporta_errore.h"
#include "schema.h"
#include "sessione.h"
#include "tip.h"
#include "traccia.h"
#include "utenti_online.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString aggiornamentoInCorso =
    QStringLiteral("È in corso l'aggiornamento di Brivanto: avviare il programma quando sarà terminato.");

// The newest file of the backup folder, with its day; none when it is empty.
QString ultimaCopia(const QString& cartellaBak) {
  const QFileInfoList copie = QDir(cartellaBak).entryInfoList(QDir::Files, QDir::Time);
  if (copie.isEmpty()) return QStringLiteral("Nella cartella %1 non c'è alcuna copia di sicurezza.").arg(cartellaBak);
  const QFileInfo& ultima = copie.first();
  return QStringLiteral("L'ultima copia di sicurezza è %1, del %2.")
      .arg(ultima.filePath(), testoDataOra(ultima.lastModified()));
}

}  // namespace

bool databaseDaAggiornare(const QString& versioneDatabase, const QString& versioneProgramma) {
  return !versioneDatabase.startsWith(QStringLiteral("2.09.")) &&
         confrontaVersioni(versioneDatabase, versioneProgramma) < 0;
}

Avvio::Avvio(Contesto contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra)
    : c_(contesto),
      stato_(stato),
      finestra_(finestra),
      controllo_(contesto.clientiHttp),
      ritiro_(contesto.clientiHttp) {}

void Avvio::traccia(const QString& testo) const { c_.traccia.scriviDebug(testo); }

// A step that, for now, only leaves its line in the trace log.
Passo Avvio::tracciato(const QString& nome, const QString& testo) const {
  return {nome, [this, testo] {
            traccia(testo);
            return true;
          }};
}

QList<Passo> Avvio::passiAvvio() {
  Sessione& s = c_.sessione;
  return {
      {QStringLiteral("Cartella del programma"), [this, &s] {
         stato_.avvisoScadenze = true;
         s.debugAttivo = true;
         return true;
       }},
      {QStringLiteral("Traccia di apertura"), [this] {
         traccia(QString());
         traccia(QStringLiteral("*** APERTURA APPLICAZIONE ***"));
         traccia(QStringLiteral("Inizio load Form MAIN"));
         return true;
       }},
      {QStringLiteral("Icona nella barra di sistema"), [this] {
         finestra_.rimuoviIconaNotifica();
         finestra_.centra();
         finestra_.cedi();
         finestra_.creaIconaNotifica();
         return true;
       }},
      {QStringLiteral("Finestra in attesa"), [this, &s] {
         stato_.colonnaOrdinamento = QStringLiteral("Collaboratore");
         s.aggiornamentoAvviato = false;
         finestra_.cursoreAttesa(true);
         finestra_.abilita(false);
         return true;
       }},
      {QStringLiteral("Connessione al database"), [this] { return connessioneDatabase(); }},
      {QStringLiteral("Legenda dei colori"), [this] {
         stato_.listaBloccata = true;
         return true;
       }},
      {QStringLiteral("checkDIR"), [this] { return cartelleDiLavoro(); }},
      {QStringLiteral("Lettura Setup"), [this] { return letturaSetup(); }},
      {QStringLiteral("Verifica versione A"), [this] { return verificaVersione(); }},
      {QStringLiteral("Allineamento bancadati"), [this] {
         finestra_.mostra();
         finestra_.mostraAvanzamento(QStringLiteral("Allineamento bancadati in corso, attendere..."));
         finestra_.cedi();
         return true;
       }},
      {QStringLiteral("fixGenerali e fixPersonalizzati"), [this] {
         fixGenerali(c_, finestra_);
         fixPersonalizzati(c_, finestra_);
         finestra_.nascondiAvanzamento();
         return true;
       }},
      tracciato(QStringLiteral("Verifica versione B"), QStringLiteral("Verifica versione B")),
      {QStringLiteral("Allineamento aliquote"), [this] {
         allineaComuni();
         return true;
       }},
      {QStringLiteral("Allineamento codici catastali"), [this] {
         allineaCodiciCatastali();
         return true;
       }},
      {QStringLiteral("Allineamento versione 2.0"), [this] {
         allineaVersioneDue();
         return true;
       }},
      {QStringLiteral("Allineamento numerazione"), [this] {
         traccia(QStringLiteral("Allineamento numerazione"));
         ArchivioImpostazioni archivio(c_.db, c_.impostazioni);
         allineaNumerazione(c_.db, archivio, c_.impostazioni, false, {0, 2000, std::nullopt});
         return true;
       }},
      {QStringLiteral("Compattazione database"), [this] {
         traccia(QStringLiteral("Compattazione database"));
         CopiaSicurezza(c_, finestra_).eseguiBackup(false, false);
         return true;
       }},
      {QStringLiteral("Preparazione layout"), [this] {
         traccia(QStringLiteral("Inizio preparazione layout"));
         finestra_.preparaLayout();
         traccia(QStringLiteral("Fine preparazione layout"));
         stato_.listaBloccata = false;
         return true;
       }},
      {QStringLiteral("Aggiornamento utenti collegati"), [this, &s] {
         traccia(QStringLiteral("Aggiornamento utenti collegati"));
         BlocchiCollaboratori(c_.db, s.idPostazione).sbloccaPostazione();
         return true;
       }},
      {QStringLiteral("Dimensioni finestra"), [this] {
         finestra_.cedi();
         return true;
       }},
      {QStringLiteral("Login"), [this] { return login(); }},
      // What a SEPA run left half made when its program stopped, here or on
      // a PC no longer at work on it, is finished now, or told, not only at
      // the next SEPA run; by a user who may make SEPA files, while another
      // is only told that it waits, and for whom.
      {QStringLiteral("File SEPA rimasti da completare"), [this] {
         if (abilitatoFileSEPA(c_))
           completaFileSEPASospesi(c_);
         else
           segnalaFileSEPASospesi(c_);
         return true;
       }},
      {QStringLiteral("Filtri"), [this] {
         caricaFiltri();
         return true;
       }},
      {QStringLiteral("Pulsanti documenti"), [this] {
         pulsantiDocumenti();
         return true;
       }},
      // Asks in the background; what the server says is told once the
      // window is idle.
      {QStringLiteral("Verifica presenza nuova versione"), [this] {
         controllaAggiornamenti();
         return true;
       }},
      lungo(QStringLiteral("Archiviazione log precedenti"),
            QStringLiteral("Archiviazione del registro delle operazioni in corso, attendere..."),
            [this, &s] {
              traccia(QStringLiteral("Archiviazione log precedenti"));
              // Never waits for another PC's write: the rows can as well be archived at the next start.
              LogOperazioni(c_.db, s, c_.orologio, c_.traccia)
                  .archiviaLog(c_.impostazioni.opzDelLog, Transazione::Attesa::nessuna);
            }),
      {QStringLiteral("Suggerimento del giorno"), [this, &s] {
         if (c_.impostazioni.opzTips != 0 && QFile::exists(fileSuggerimenti(s.cartellaProgramma)))
           finestra_.mostraSuggerimento();
         return true;
       }},
      {QStringLiteral("Prima ricerca"), [this] {
         finestra_.primaRicerca();
         return true;
       }},
      {QStringLiteral("Guida al primo utilizzo"), [this] {
         guidaIniziale(c_, finestra_, centriDisponibili_);
         return true;
       }},
      {QStringLiteral("Registrazione utente collegato"), [this] {
         finestra_.cedi();
         CheckUserOnline(c_, stato_, finestra_);
         return true;
       }},
      {QStringLiteral("Pulsante SportRick"), [this] {
         finestra_.mostraSportRick(c_.impostazioni.opzSportRick != 0);
         return true;
       }},
      {QStringLiteral("Ambiente presenze web"), [this, &s] {
         s.urlPresenzeWeb = ambientePresenze(false, c_.impostazioni).indirizzo;
         c_.http.impostaAttesa(c_.impostazioni.opzTimeoutWeb);
         return true;
       }},
      // Asks in the background; the lines withdrawn are marked, and a
      // failure told, once the window is idle.
      {QStringLiteral("Disattivazione vecchie qualifiche in cloud"), [this] {
         ritiraQualificheEliminate();
         return true;
       }},
      {QStringLiteral("Puntatore normale"), [this] {
         finestra_.cursoreAttesa(false);
         return true;
       }},
      {QStringLiteral("Pulsante Zucchetti G2"), [this] {
         finestra_.mostraZucchettiG2(c_.impostazioni.opzG2Zucchetti != 0);
         return true;
       }},
      // Refused, the program ends at once.
      {QStringLiteral("Privacy"), [this] { return !privacyRichiesta(c_.impostazioni) || finestra_.chiediPrivacy(); }},
      {QStringLiteral("Fine load Form MAIN"), [this] { return fineCaricamento(); }},
  };
}

QList<Passo> Avvio::passiChiusura() {
  const qint32 idPostazione = c_.sessione.idPostazione;
  return {
      {QStringLiteral("Inizio chiusura"), [this] {
         stato_.chiusuraIniziata = true;
         controllo_.ferma();
         // What the service withdrew before the stop is marked now, or it
         // would be asked again at the next start.
         ritiro_.ferma();
         ritiro_.segnaRitirate(c_.db);
         return true;
       }},
      {QStringLiteral("Utente collegato rimosso"), [this, idPostazione] {
         UtentiOnline(c_.db).rimuovi(idPostazione);
         return true;
       }},
      {QStringLiteral("Sblocco collaboratori"), [this, idPostazione] {
         BlocchiCollaboratori(c_.db, idPostazione).sbloccaPostazione();
         return true;
       }},
      {QStringLiteral("Icona rimossa"), [this] {
         finestra_.rimuoviIconaNotifica();
         return true;
       }},
      {QStringLiteral("Traccia di chiusura"), [this] {
         if (c_.sessione.debugAttivo) {
           traccia(QStringLiteral("*** CHIUSURA APPLICAZIONE ***"));
           traccia(QString());
         }
         return true;
       }},
  };
}

bool Avvio::avvia() { return esegui(passiAvvio()); }

void Avvio::chiudi() { esegui(passiChiusura()); }

bool Avvio::esegui(const QList<Passo>& passi) {
  for (const Passo& p : passi) {
    if (interrotto_ || c_.db.danneggiato()) return false;
    eseguiti_ << p.nome;
    if (p.esegui && !p.esegui()) return false;
  }
  return true;
}

// A step that may take a while once the window is on screen: the busy
// overlay says what is going on meanwhile.
Passo Avvio::lungo(const QString& nome, const QString& avviso, std::function<void()> lavoro) {
  return {nome, [this, avviso, lavoro = std::move(lavoro)] {
            finestra_.mostraAvanzamento(avviso);
            finestra_.cedi();
            lavoro();
            finestra_.nascondiAvanzamento();
            return true;
          }};
}

// The start cannot go on: the trace and the error output keep why before
// the box waits for the user (a start from a terminal, a script or a remote
// session learns it at once), and the program ends with it as its error.
bool Avvio::fallisce(const QString& motivo) {
  errore_ = motivo;
  traccia(QStringLiteral("Avvio interrotto: ") + QString(motivo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  riportaErrore(motivo);
  c_.interazione.messaggio(motivo + QStringLiteral("\r\nIl programma verrà chiuso."), titoloAttenzione, Icona::errore);
  return false;
}

// The engine found the database damaged: nothing more is written to it; the
// error output and then the user learn where the latest backup is, and the
// program ends at once.
void Avvio::databaseDanneggiato() {
  errore_ = QStringLiteral("Il database %1 è danneggiato e non può più essere usato: il programma non vi scriverà "
                           "nulla e verrà chiuso.\r\n%2\r\nPer il ripristino rivolgersi al supporto tecnico.")
                .arg(c_.db.percorso(), ultimaCopia(c_.sessione.cartellaProgramma + QStringLiteral("/Bak")));
  traccia(QStringLiteral("Database danneggiato: ") + c_.db.percorso());
  riportaErrore(errore_);
  c_.interazione.messaggio(errore_, titoloAttenzione, Icona::errore);
  c_.azioni.terminaSubito(1);
}

bool Avvio::connessioneDatabase() {
  traccia(QStringLiteral("Connessione al database"));
  const QString cartella = c_.sessione.cartellaProgramma;
  if (const EsitoSemplice pronta = preparaCartellaDati(cartella); !pronta) return fallisce(pronta.motivo());
  if (!bloccoAggiornamento(cartella)) return false;
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(cartella);
  if (!configurazione) return fallisce(configurazione.motivo());
  c_.db.quandoDanneggiato([this] { databaseDanneggiato(); });
  c_.db.quandoPermessoNegato([this] { offriAggiornamento(c_.interazione, c_.azioni); });
  EsitoSemplice pronto = c_.db.apri(*configurazione);
  if (pronto) {
    // On a server the PCs share, the same lock is the server's.
    const Esito<bool> server = bloccoServer(c_.db, false);
    if (server && !*server) return fallisce(aggiornamentoInCorso);
    if (!server) pronto = EsitoSemplice::fallito(server.motivo());
  }
  if (pronto) pronto = preparaSchema(c_.db, versioneProgramma());
  finestra_.cedi();
  if (pronto) return true;
  if (c_.db.danneggiato()) return false;
  return fallisce(
      QStringLiteral("Impossibile aprire il database %1.\r\n%2").arg(configurazione->descrizione(), pronto.motivo()));
}

// While the updater holds the lock the program does not start.
bool Avvio::bloccoAggiornamento(const QString& cartella) {
  bloccoCartella_.emplace(QDir(cartella).filePath(nomeFileBlocco));
  const Esito<bool> preso = bloccoCartella_->prendi(BloccoFile::Modo::condiviso);
  if (!preso) return fallisce(preso.motivo());
  return *preso || fallisce(aggiornamentoInCorso);
}

bool Avvio::cartelleDiLavoro() {
  traccia(QStringLiteral("checkDIR"));
  const EsitoSemplice fatto = checkDIR(c_.sessione, c_.orologio.adesso(), false);
  return fatto || fallisce(fatto.motivo());
}

bool Avvio::letturaSetup() {
  traccia(QStringLiteral("Lettura Setup"));
  c_.sessione.idPostazione = c_.postazione.serialeVolume();
  if (c_.sessione.idPostazione == 0 && !identitaDiRipiego()) return false;
  const Soglie soglie = impostaSoglie(c_.orologio.oggi().year());
  c_.sessione.sogliaEsenzione = soglie.sogliaEsenzione;
  c_.sessione.sogliaMassima = soglie.sogliaMassima;
  // The legend has its threshold before the window first shows: never
  // "Superati i" alone behind the start-up's dialogs.
  finestra_.mostraLegendaSoglia(QStringLiteral(" Superati i ") + numeroGenerale(soglie.sogliaEsenzione) +
                                QStringLiteral("€"));
  ArchivioImpostazioni archivio(c_.db, c_.impostazioni);
  if (archivio.leggiSetup(QString(), c_.orologio.oggi())) return true;
  if (c_.db.danneggiato()) return false;
  return fallisce(QStringLiteral("Impossibile leggere le impostazioni: ") + c_.db.strSQL2.ultimoErrore().text());
}

// Without a machine id every PC would be workstation 0, and two PCs one
// identity: this one takes the identity the program keeps for it. The user
// hears of it when it is made; the trace notes it at every start.
bool Avvio::identitaDiRipiego() {
  const Esito<IdentitaConservata> identita = identitaConservata(c_.sessione.cartellaProgramma);
  if (!identita) return fallisce(identita.motivo());
  c_.sessione.idPostazione = identita->seriale;
  const QString numero = QString::number(identita->seriale);
  traccia(QStringLiteral("Manca l'identificativo del sistema (/etc/machine-id): postazione %1 dal file %2")
              .arg(numero, identita->file));
  if (identita->nuova)
    c_.interazione.messaggio(
        QStringLiteral("Questo computer non ha un identificativo di sistema (/etc/machine-id): Brivanto lo "
                       "riconoscerà come postazione %1, numero conservato nel file %2.\r\nL'amministratore del "
                       "computer può creare l'identificativo di sistema con il comando systemd-machine-id-setup.")
            .arg(numero, identita->file),
        titoloAttenzione, Icona::informazione);
  return true;
}

bool Avvio::verificaVersione() {
  QuerySlot& slot = c_.db.strSQL2;
  QString versione;
  if (slot.esegui(QStringLiteral("select num from ver limit 1")) && !slot.rs().fine())
    versione = slot.rs().testo(QStringLiteral("num"));
  slot.rs().chiudi();
  if (databaseDaAggiornare(versione, versioneProgramma()))
    c_.interazione.messaggio(QStringLiteral("La versione del database non è allineata alla versione del software. "
                                            "Effettuare il LiveUpdate per risolvere il problema!"),
                             titoloAttenzione, Icona::errore);
  traccia(QStringLiteral("Verifica versione A"));
  return true;
}

// One-off: the residence of collaborators and centres without a region is
// recognised in the catalogue of comuni. The setting is stored with the
// rows, so an alignment that failed is tried again at the next start. The
// user hears of every collaborator left to correct by hand, and, when there
// were any to align, of the blue names.
// A database made before version 2.0 is moved to the model of contract
// rows and receipt lines once; a move that did not end is tried again at
// the next start.
void Avvio::allineaVersioneDue() {
  if (c_.impostazioni.opzSetV2 != 0 || !modelloVersione1(c_.db)) return;
  traccia(QStringLiteral("Allineamento versione 2.0"));
  finestra_.mostraAvanzamento(QStringLiteral("Allineamento versione 2.0 in corso, attendere..."));
  finestra_.mostra();
  finestra_.cedi();
  const AvanzamentoVersione2 avanzamento{[this](const QString& fase) {
                                           finestra_.mostraAvanzamento(fase);
                                           finestra_.cedi();
                                         },
                                         [this](int fatte, int totale) {
                                           finestra_.barraAvanzamento(fatte, totale);
                                           finestra_.cedi();
                                         }};
  ArchivioImpostazioni archivio(c_.db, c_.impostazioni);
  allineaVersione2(c_.db, archivio, avanzamento);
  finestra_.barraAvanzamento(0, 1);
  finestra_.nascondiAvanzamento();
}

void Avvio::allineaComuni() {
  if (c_.impostazioni.opzAllAdd != QLatin1String("0")) return;
  finestra_.mostraAvanzamento(QStringLiteral("Allineamento aliquote in corso, attendere..."));
  finestra_.mostra();
  finestra_.cedi();
  std::optional<ComuniAllineati> collaboratori, centri;
  bool fatto = false;
  {
    Transazione t(c_.db);
    fatto = t.attiva() && (collaboratori = allineaComuniCollaboratori(c_.db, 0)) &&
            (centri = allineaComuniCentri(c_.db)) &&
            ArchivioImpostazioni(c_.db, c_.impostazioni).salva(QStringLiteral("OPZ_ALLADD"), QStringLiteral("1")) &&
            t.conferma();
  }
  finestra_.nascondiAvanzamento();
  if (!fatto) {
    c_.impostazioni.opzAllAdd = QStringLiteral("0");
    return;
  }
  for (const QString& avviso : collaboratori->nonRiconosciuti)
    c_.interazione.messaggio(avviso, titoloAttenzione, Icona::errore);
  if (collaboratori->esaminati + centri->esaminati > 0)
    c_.interazione.messaggio(
        QStringLiteral("Allineamento delle aliquote eseguito! Per i collaboratori i cui nomi sono scritti in blu è "
                       "necessario inserire manualmente la regione e il comune di residenza all'interno della loro "
                       "scheda anagrafica."),
        titoloProgramma, Icona::informazione);
}

// One-off: the cadastral codes of the old list of towns go to the towns
// that have none yet ("-"); then the list is emptied and the setting set.
// All of it or nothing, so an interrupted run is repeated at the next start.
void Avvio::allineaCodiciCatastali() {
  if (c_.impostazioni.opzAllCat2013 != QLatin1String("0")) return;
  finestra_.mostraAvanzamento(QStringLiteral("Allineamento codici catastali in corso, attendere..."));
  finestra_.mostra();
  finestra_.cedi();
  {
    Transazione transazione(c_.db);
    if (transazione.attiva() && brivanto::allineaCodiciCatastali(c_.db) &&
        ArchivioImpostazioni(c_.db, c_.impostazioni).salva(QStringLiteral("OPZ_ALLCAT2013"), QStringLiteral("1")) &&
        !transazione.conferma())
      c_.impostazioni.opzAllCat2013 = QStringLiteral("0");
  }
  finestra_.nascondiAvanzamento();
}

// The filters of the contract list: every centre, cost centre and site the
// user may see, with the blank entry that stands for all.
void Avvio::caricaFiltri() {
  const Elenco centri = filtroCentri(c_.db, c_.impostazioni);
  const Elenco centriDiCosto = filtroCentriDiCosto(c_.db);
  const Elenco sedi = filtroSedi(c_.db, c_.impostazioni);
  finestra_.mostraFiltri(centri, centriDiCosto, sedi);
  centriDisponibili_ = centri.voci.size() > 1;
}

// Without a centre to work on, the document buttons are of no use; with
// one, the help may point to the collaborators.
void Avvio::pulsantiDocumenti() {
  finestra_.abilitaDocumenti(centriDisponibili_);
  if (centriDisponibili_) mostraInfoColl(c_, finestra_);
}

// Without login the program works as the administrator. A cancelled login
// ends the program without an error.
bool Avvio::login() {
  Sessione& s = c_.sessione;
  s.idUtenteCorrente = 0;
  if (c_.impostazioni.loginRichiesto) {
    finestra_.mostraLogin();
    if (s.idUtenteCorrente == 0) {
      traccia(QStringLiteral("Accesso annullato"));
      return false;
    }
  } else {
    s.nomeUtente = QStringLiteral("ADMIN");
    s.cartellaExportUtente = s.cartellaExport;
    s.idUtenteCorrente = 1;
  }
  return true;
}

// The servers may be slow or out of reach (each request may wait its
// time-out, and there are two): the start goes on meanwhile, and the
// window hears when the answer is there.
void Avvio::controllaAggiornamenti() {
  traccia(QStringLiteral("Verifica presenza nuova versione"));
  controllo_.avvia(c_.impostazioni.opzUrlUpdate, c_.impostazioni.opzUrlUpdate2, c_.impostazioni.opzTimeoutWeb,
                   [this](const std::optional<QStringList>& campi) {
                     ultimaVersione_ = campi;
                     finestra_.esitoInSottofondo();
                   });
}

bool Avvio::comunica() {
  if (stato_.chiusuraIniziata) return true;
  comunicaRitiro();
  if (!ultimaVersione_) return true;
  const std::optional<QStringList> campi = *std::exchange(ultimaVersione_, std::nullopt);
  return ControlloAggiornamenti(c_, stato_, finestra_).esitoControllo(campi);
}

// Contract lines deleted here but still published on the web attendance
// service are withdrawn there, in the background: the service may be slow
// or out of reach, and the start does not wait for it.
void Avvio::ritiraQualificheEliminate() {
  traccia(QStringLiteral("Disattivazione vecchie qualifiche in cloud"));
  QuerySlot& slot = c_.db.strSQL;
  if (!slot.esegui(QStringLiteral("select id, idPresenze from qualContr where idPresenze > 0 and deleted = 1")))
    return;
  QList<RigaDaRitirare> righe;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    righe.append({rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("idPresenze"))});
  slot.rs().chiudi();
  if (righe.isEmpty()) return;
  // Each line the service withdrew is marked at once: a program ended half
  // way through the round does not ask it again.
  ritiro_.avvia(
      std::move(righe), indirizziWEB(c_), c_.impostazioni.opzTimeoutWeb, [this] { ritiro_.segnaRitirate(c_.db); },
      [this] {
        ritiroFinito_ = true;
        finestra_.esitoInSottofondo();
      });
}

// A line stays to withdraw at the next start when the service could not be
// reached or did not answer in its frame, and the user hears of it once,
// with how many lines wait.
void Avvio::comunicaRitiro() {
  if (!std::exchange(ritiroFinito_, false)) return;
  const int inAttesa = ritiro_.inAttesa();
  if (inAttesa == 0) return;
  const QString motivo = ritiro_.motivo().isEmpty() ? QStringLiteral("Il servizio non ha risposto come atteso.")
                                                    : ritiro_.motivo();
  const QString righe = inAttesa == 1 ? QStringLiteral("1 riga di contratto eliminata resta")
                                      : QStringLiteral("%1 righe di contratto eliminate restano").arg(inAttesa);
  c_.interazione.messaggio(
      QStringLiteral("%1\r\n%2 da ritirare dal servizio presenze online: il programma riproverà al prossimo avvio.")
          .arg(motivo, righe),
      titoloAttenzione, Icona::errore);
}

bool Avvio::fineCaricamento() {
  finestra_.massimizza();
  finestra_.abilita(true);
  finestra_.cursoreAttesa(false);
  traccia(QStringLiteral("Fine load Form MAIN"));
  return true;
}

}  // namespace brivanto
