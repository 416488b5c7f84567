/*
 * Finds out whether a newer release is announced, offers it and hands over to the external
 * updater. The announcement is asked of a primary and then a secondary server, and esitoControllo
 * compares its version with the running one: it records the date, starts the updater or notes the
 * refusal. A separate check at startup stops the program when an earlier update was interrupted.
 * The boolean results of these steps tell the caller whether the program may go on: false means it
 * must not.
 */
#include "aggiornamento.h"

#include <QCoreApplication>
#include <QDir>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "comandi_principali.h"
#include "date.h"
#include "estratto_testo.h"
#include "finestra_principale.h"
#include "giornale_aggiornamento.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"
#include "ultima_versione.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString titoloLiveUpdate = QStringLiteral("LiveUpdate");

// lastver.txt is a line of a few changes: a larger reply is none of it.
constexpr qint64 limiteUltimaVersione = 256 * 1024;
// The offer quotes this many changes of the announcement, each cut to a
// line of the box.
constexpr qsizetype novitaMostrate = 20;
constexpr qsizetype caratteriNovita = 3 * caratteriEstratto;

}  // namespace

// The address is built from the server, the product folder, the platform and the file name; blanks
// around the configured server are dropped first.
QUrl indirizzoUltimaVersione(const QString& server) {
  return indirizzoFileRilascio(QUrl(server.trimmed()), cartellaProdottoRilasci + u'/' + piattaformaRilasci,
                               QStringLiteral("lastver.txt"));
}

// An empty result means no usable answer, which is different from an answer without news. Any
// status outside 200 to 299 counts as none, so a 304 or a 404 is treated like a failed connection.
std::optional<QStringList> leggiUltimaVersione(const ClienteHttp::Risposta& risposta) {
  if (!risposta.ricevuta || risposta.stato < 200 || risposta.stato > 299) return std::nullopt;
  return campiUltimaVersione(risposta.testo());
}

bool avvioConsentitoDopoAggiornamento(const QString& cartellaProgramma, Interazione& interazione,
                                      AzioniProgramma& azioni) {
  // The only way to get true: once an interrupted update is found, every path below returns false,
  // whatever the user answers and whether or not the updater starts.
  if (!aggiornamentoInterrotto(cartellaProgramma)) return true;
  const QString cartella = QDir::toNativeSeparators(cartellaProgramma);
  if (interazione.domanda(QStringLiteral("Un aggiornamento di Brivanto si è interrotto prima della fine: nella cartella "
                                         "del programma possono esserci file della versione nuova insieme a file di "
                                         "quella precedente, e Brivanto non può essere avviato.\r\nZEMOliveUpdate "
                                         "riporta Brivanto alla versione installata prima. Vuoi avviarlo ora?"),
                          titoloAttenzione, Icona::errore)) {
    // No message is needed when the updater starts. If it cannot, the user is told which folder to
    // start it from.
    if (azioni.avviaAggiornatore()) return false;
    interazione.messaggio(QStringLiteral("Impossibile avviare ZEMOliveUpdate: avviarlo dalla cartella del programma:\r\n") +
                              cartella,
                          titoloAttenzione, Icona::errore);
    return false;
  }
  interazione.messaggio(QStringLiteral("Prima di usare Brivanto avviare ZEMOliveUpdate dalla cartella del programma:\r\n") +
                            cartella,
                        titoloAttenzione, Icona::informazione);
  return false;
}

QString domandaAggiornamento(const QStringList& campi) {
  QString testo = QStringLiteral("Esiste un nuovo aggiornamento di Brivanto (versione ") + versioneAnnunciata(campi) + u')';
  // Entries from index 1 on are the changes; with a single field the question names just the
  // version.
  if (campi.size() > 1) {
    testo += QStringLiteral(" che comprende: \r\n");
    for (const QString& voce : campi.mid(1, novitaMostrate))
      testo += QStringLiteral("\r\n- ") + estrattoTesto(voce, 0, caratteriNovita);
    // The dots say that changes were left out. With 25 fields there are 24 changes: mid(1, 20)
    // quotes the first 20, and 25 > 21 adds the dots. With 21 fields all 20 are quoted and no dots
    // follow.
    if (campi.size() > novitaMostrate + 1) testo += QStringLiteral("\r\n- ...");
  }
  return testo + QStringLiteral("\r\n\r\nVuoi scaricarlo ora?");
}

std::optional<QStringList> chiediUltimaVersione(ClienteHttp& http, const QString& primario, const QString& secondario,
                                                const std::function<bool(int)>& pausa) {
  // The secondary server is asked only when the primary gave no usable answer.
  if (auto campi = leggiUltimaVersione(http.apri(indirizzoUltimaVersione(primario), limiteUltimaVersione))) return campi;
  // A false from pausa abandons the check, and the secondary server is not contacted.
  if (!pausa(2)) return std::nullopt;
  return leggiUltimaVersione(http.apri(indirizzoUltimaVersione(secondario), limiteUltimaVersione));
}

ControlloAggiornamenti::ControlloAggiornamenti(Contesto contesto, const StatoFinestraPrincipale& stato,
                                               FinestraPrincipale& finestra)
    : c_(contesto), stato_(stato), finestra_(finestra) {}

bool ControlloAggiornamenti::esitoControllo(const std::optional<QStringList>& campi) {
  // A failed check does not stop the program, and it leaves the stored date alone, so the days
  // counted in declinato keep running.
  if (!campi) return true;
  // Zero or less means the announced release is the running one or an older one. Only then is
  // today stored as the last successful check; a newer release, accepted or declined, does not
  // renew the date.
  if (confrontaVersioni(versioneAnnunciata(*campi), versioneProgramma()) <= 0) {
    ArchivioImpostazioni(c_.db, c_.impostazioni)
        .salva(QStringLiteral("OPZ_LASTUPD"), c_.orologio.oggi().toString(Qt::ISODate));
    return true;
  }
  if (c_.interazione.domanda(domandaAggiornamento(*campi), titoloLiveUpdate, Icona::domanda)) {
    // Set before the call because Command7_Click asks its own question when the flag is down; the
    // user has just agreed and is not asked twice.
    c_.sessione.aggiornamentoAvviato = true;
    return Command7_Click();
  }
  declinato();
  return true;
}

// A newer release was declined: after 15 days without a successful check
// the user is warned and shown the release notes; the version label stays
// red for the rest of the run.
void ControlloAggiornamenti::declinato() {
  const QDate ultimo = leggiDataTesto(c_.impostazioni.opzLastUpd);
  // An unreadable or absent date is not valid and gives no warning. After 14 days nothing is said;
  // from the 15th on the message appears at each refusal.
  if (ultimo.isValid() && ultimo.daysTo(c_.orologio.oggi()) >= 15) {
    c_.interazione.messaggio(QStringLiteral("Per un corretto utilizzo di Brivanto è necessario che il software sia "
                                            "aggiornato! Effettuare quanto prima l'aggiornamento utilizzando la "
                                            "funzione LiveUpdate"),
                             titoloAttenzione, Icona::errore);
    apriConShell(indirizzoNovita, c_.azioni);
  }
  finestra_.versioneDaAggiornare();
}

bool ControlloAggiornamenti::Command7_Click() {
  // A count of 1 lets the update go on; from 2 up it is refused, with a second box listing who is
  // connected. The result is true because the program simply continues.
  if (stato_.utentiOnline > 1) {
    c_.interazione.messaggio(QStringLiteral("Per poter procedere all'aggiornamento è necessario che non ci siano "
                                            "altri utenti collegati!"),
                             titoloAttenzione, Icona::errore);
    c_.interazione.messaggio(elencoUtentiOnline(stato_.descrizioneUtentiOnline), QStringLiteral("Utenti online"),
                             Icona::informazione);
    return true;
  }
  if (!c_.sessione.aggiornamentoAvviato &&
      !c_.interazione.domanda(QStringLiteral("Vuoi verificare la disponibilità di nuovi aggiornamenti?"),
                              titoloAttenzione, Icona::domanda))
    return true;
  // The check is written to the operations log only when login is required.
  if (c_.impostazioni.loginRichiesto) {
    QString descrizione = QStringLiteral("Verifica presenza di nuovi aggiornamenti. Versione attuale ") + versioneProgramma();
    LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(11, descrizione, QStringLiteral("-"));
  }
  // The window is blocked while the updater is being started. Each of these settings is undone
  // below if the start fails, so a step added here needs its counterpart there.
  finestra_.abilita(false);
  finestra_.cursoreAttesa(true);
  finestra_.barraAvanzamento(1, 2);
  c_.traccia.scriviDebug(QStringLiteral("Esecuzione ZEMOliveUpdate"));
  if (c_.azioni.avviaAggiornatore()) {
    // The updater needs the database free: the program ends at once.
    c_.azioni.terminaSubito();
    // Still needed after terminaSubito: it passes the stop on through esitoControllo to the
    // caller.
    return false;
  }
  finestra_.cursoreAttesa(false);
  c_.interazione.messaggio(QStringLiteral("Impossibile effettuare l'aggiornamento automatico. Eseguire "
                                          "ZEMOliveUpdate direttamente dalla cartella del programma:\r\n") +
                               QCoreApplication::applicationDirPath(),
                           QString(), Icona::nessuna);
  // Reached only when the updater did not start: the bar goes back to 0 and the window is usable
  // again after the message is closed.
  finestra_.barraAvanzamento(0, 2);
  finestra_.abilita(true);
  return true;
}

}  // namespace brivanto
