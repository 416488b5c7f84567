/*
 * Offers the ways to reach support: a remote-control program, a mail or chat page opened through
 * the shell, and a request sent directly. For the direct one, pronta checks the fields and asks
 * for confirmation; invia then builds the texts from the centres and the settings, sends the SMS
 * and the mail, logs the outcome and tells the user. invia does not check the fields itself, so
 * pronta has to come first.
 */
#include "supporto.h"

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "documento_html.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "posta_elettronica.h"
#include "postazione.h"
#include "presenze_web.h"
#include "ricerche.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

constexpr int secondiAttesaPosta = 45;
const QString titoloRichiesta = QStringLiteral("Richiesta assistenza");


}  // namespace

// Builds the three texts without sending anything. For client "C1" whose newest centre is "Alfa"
// in "Roma", the subject is "*** HELPDESK *** C1 Alfa - Roma". With no centres the reference is
// empty, and trimming removes the space left at the end of the subject.
TestiAssistenza testiAssistenza(const RichiestaAssistenza& r, const QList<CentroRichiesta>& centri,
                                const QString& codiceCliente, const QString& titoloFinestra,
                                const QString& nomeComputer) {
  const QString riferimento =
      centri.isEmpty() ? QString() : centri.first().ragioneSociale + QStringLiteral(" - ") + centri.first().comune;
  const QString intestazione = QStringLiteral("*** HELPDESK *** ") + codiceCliente + u' ' + riferimento;
  QString blocco;
  // The body lists the whole set of centres, while the reference above names just the first, so
  // the order of the list matters only there.
  for (const CentroRichiesta& c : centri)
    blocco += QStringLiteral("<b>Nome del centro:</b><br>") + html(c.nome) +
              QStringLiteral("<br><b>Ragione sociale</b>:<br>") + html(c.ragioneSociale) +
              QStringLiteral("<br><b>Città:</b><br>") + html(c.comune) + QStringLiteral("<br><br>");
  return {intestazione + QStringLiteral(" - ") + r.descrizione + QStringLiteral(" - ") + r.contatto + u' ' + r.recapito,
          intestazione.trimmed(),
          QStringLiteral("<b>") + html(titoloFinestra) + QStringLiteral(" - Postazione: ") + html(nomeComputer) +
              QStringLiteral("</b><br><br>") + blocco + QStringLiteral("<b>Descrizione della richiesta:</b><br>") +
              html(r.descrizione) + QStringLiteral("<br><b>Persona di riferimento:</b><br>") + html(r.contatto) +
              QStringLiteral("<br><b>Recapito telefonico:</b><br>") + html(r.recapito)};
}

bool Supporto::assistenzaRemota() {
  c_.interazione.messaggio(QStringLiteral("Verrà ora eseguito un software esterno che permetterà al supporto tecnico "
                                          "di collegarsi in remoto.\r\nPer fare questo sarà necessario comunicare il "
                                          "proprio ID e password che compariranno a breve."),
                           titoloAttenzione, Icona::informazione);
  if (c_.azioni.avviaAssistenzaRemota()) return true;
  c_.interazione.messaggio(QStringLiteral("Non è stato possibile avviare il programma di assistenza remota."),
                           titoloAttenzione, Icona::errore);
  return false;
}

void Supporto::scriviEmail() { apriConShell(QStringLiteral("mailto:") + c_.impostazioni.opzHdEmail, c_.azioni); }

void Supporto::apriChat() { apriConShell(indirizzoChatSupporto, c_.azioni); }

bool Supporto::pronta(const RichiestaAssistenza& r) {
  // Cleared first, so that a name from an earlier refusal does not linger. A false result with
  // this still empty means that the user declined the final question.
  campoDaCorreggere.clear();
  // The table refers to the request's own strings without copying them, so it must not outlive
  // this call. Its order is the order of the checks, and the first blank field ends them: the user
  // gets one message at a time.
  const struct {
    const QString& testo;
    const char* campo;
    const char* messaggio;
  } obbligatori[] = {
      {r.descrizione, "tDescrHelp",
       "Per poter inviare una richiesta di assistenza è necessario indicare una descrizione del problema"},
      {r.contatto, "txtRefContatto", "Specificare il nome della persona da ricontattare"},
      {r.recapito, "txtTelContatto", "Specificare un recapito telefonico o una email per essere ricontattati"},
  };
  for (const auto& o : obbligatori) {
    // Text made only of spaces counts as missing.
    if (!o.testo.trimmed().isEmpty()) continue;
    c_.interazione.messaggio(QString::fromUtf8(o.messaggio), titoloProgramma, Icona::nessuna);
    campoDaCorreggere = QLatin1String(o.campo);
    return false;
  }
  return c_.interazione.domanda(QStringLiteral("Prima di inviare la richiesta accertarsi che il collegamento ad "
                                               "internet sia attivo. Vuoi procedere con l'invio? "),
                                titoloAttenzione, Icona::domanda);
}

// Every centre, deleted ones too, newest first.
QList<CentroRichiesta> Supporto::centri() {
  QList<std::pair<CentroRichiesta, qint64>> letti;
  QuerySlot& slot = c_.db.strSQL;
  // If the query fails the list stays empty, and the request goes out without any centre.
  if (slot.esegui(QStringLiteral("select nomecentro, ragionesociale, idComune from centriSportivi order by id desc")))
    for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
      letti.append({{rs.testo(QStringLiteral("nomecentro")), rs.testo(QStringLiteral("ragionesociale")), {}},
                    rs.campo(QStringLiteral("idComune")).toLongLong()});
  // The rows are read to the end and the slot is closed before the town names are looked up,
  // because Ricerche works on the same database object and the result should not be open
  // meanwhile.
  slot.rs().chiudi();
  Ricerche ricerche(c_.db, c_.impostazioni);
  QList<CentroRichiesta> centri;
  for (auto& [centro, idComune] : letti) {
    centro.comune = ricerche.nomeComune(idComune);
    centri << centro;
  }
  return centri;
}

bool Supporto::invia(const RichiestaAssistenza& r, const QString& titoloFinestra,
                     const std::function<void(bool)>& attesa) {
  // The callback is optional, and calling an empty std::function would throw.
  if (attesa) attesa(true);
  const Impostazioni& imp = c_.impostazioni;
  const TestiAssistenza testi =
      testiAssistenza(r, centri(), imp.opzCliente, titoloFinestra, c_.postazione.nomeComputer());
  PresenzeWEB(c_.http, c_.interazione, indirizziWEB(c_)).inviaSmsNotifica(testi.sms);
  const ServerPosta server{imp.opzHdServer, imp.opzHdPorta,    imp.opzHdSSL != 0, true,
                           imp.opzHdUtente, imp.opzHdPassword, secondiAttesaPosta};
  // The result is reduced to yes or no, so a failure is logged as "KO" and shown with a general
  // message, without its cause.
  const bool inviata = bool(c_.posta.invia(
      server, {imp.opzHdMittente, {imp.opzHdEmail}, imp.opzHdRisposta, testi.oggetto, testi.corpo, true}));
  // The waiting state ends before the message boxes below, which would otherwise open while it is
  // still on.
  if (attesa) attesa(false);
  QString riga =
      inviata ? QStringLiteral("Richiesta assistenza tecnica OK") : QStringLiteral("Richiesta assistenza tecnica KO");
  // Logged before the user is told, so the record does not depend on the box being closed.
  LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(sezioneOpzioni, riga, QStringLiteral("N"));
  if (inviata)
    c_.interazione.messaggio(
        QStringLiteral("Richiesta inviata correttamente! Sarete ricontattati nel più breve tempo possibile."),
        titoloRichiesta, Icona::informazione);
  else
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile inoltrare la richiesta di assistenza. Verificare la "
                                            "connessione internet e le impostazioni del firewall/antivirus!"),
                             titoloRichiesta, Icona::errore);
  return inviata;
}

}  // namespace brivanto
