/*
 * Tests, saves and retires outgoing-mail profiles, and lists them for a combo. The path is prova,
 * then salva: a successful test keeps a copy of the profile it used, and salva goes on only while
 * that copy equals the profile being saved. A save runs its checks first, then writes the row and
 * its log line in one transaction. Changing a field, saving or deleting drops the test, so the
 * next save needs a new one. Refusals that concern a field leave its control name in
 * campoDaCorreggere.
 */
#include "profili_smtp.h"

#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "orologio.h"
#include "permessi.h"
#include "posta_elettronica.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString corpoTest = QStringLiteral(
    "Questa è una prova di invio per verificare che la configurazione sia corretta.\r\n\r\n"
    "Se è stata ricevuta questa email vuol dire che i parametri indicati sono esatti!\r\n\r\nBrivanto");

}  // namespace

Elenco ProfiliSmtp::elenco() {
  Elenco e = elencoCombo(c_.db, -1, QStringLiteral("SMTPserver"), QString(), QStringLiteral("id"),
                         QStringLiteral("descrizione"));
  // The closing entry carries id 0, which scrivi treats as a new profile because it updates only
  // for ids above 0.
  e.voci << VoceElenco{voceNuovoProfilo, 0};
  return e;
}

// The result is false in every case, so that a check can show its message, name the control and
// leave in a single return statement.
bool ProfiliSmtp::rifiuta(const QString& testo, const char* campo, const QString& titolo, Icona icona) {
  c_.interazione.messaggio(testo, titolo, icona);
  campoDaCorreggere = QLatin1String(campo);
  return false;
}

bool ProfiliSmtp::prova(const ProfiloSmtp& p, const std::function<void(bool)>& attesa) {
  campoDaCorreggere.clear();
  // The earlier test is dropped before the checks, so a refused or failed attempt also takes away
  // the permission a previous success had given.
  testato_ = false;
  if (p.server.trimmed().isEmpty()) return rifiuta(QStringLiteral("Specificare il Server SMTP!"), "tSMTP");
  if (p.mittente.trimmed().isEmpty())
    return rifiuta(QStringLiteral("Specificare l'indirizzo email del mittente!"), "tMittente");
  if (p.autenticazione && (p.utente.trimmed().isEmpty() || p.password.isEmpty()))
    return rifiuta(QStringLiteral("Specificare utente e password!"), "tUtente");
  const QString mittente = p.mittente.trimmed();
  // The wait signal starts after the checks, so a refusal never raises it. Nothing returns between
  // the two calls: a failed send is examined after the false one, otherwise the caller would stay
  // in its waiting state.
  if (attesa) attesa(true);
  const EsitoSemplice inviato = c_.posta.invia(
      serverDelProfilo(p), {mittente, {mittente}, {}, QStringLiteral("[BRIVANTO] Email di test"), corpoTest, false});
  if (attesa) attesa(false);
  if (!inviato) {
    c_.interazione.messaggio(QStringLiteral("Errore nell'invio dell'email:\r\n") + inviato.motivo(), titoloProgramma,
                             Icona::nessuna);
    c_.interazione.messaggio(
        QStringLiteral("I parametri indicati non sono corretti. Si prega di verificarli e riprovare!"),
        titoloAttenzione, Icona::avviso);
    return false;
  }
  testato_ = true;
  // The profile is kept as it was passed, not trimmed, because controllaSalvataggio compares it
  // with the profile passed to salva.
  provato_ = p;
  c_.interazione.messaggio(QStringLiteral("I parametri inseriti sono corretti. Dovrebbe essere arrivata un'email di "
                                          "conferma all'indirizzo %1!")
                               .arg(mittente),
                           QStringLiteral("Configurazione SMTP Server"), Icona::informazione);
  return true;
}

// The checks of a save, in their order.
bool ProfiliSmtp::controllaSalvataggio(const ProfiloSmtp& p) {
  campoDaCorreggere.clear();
  // The right is checked before the test and the fields, so a user without it sees that message
  // alone and campoDaCorreggere stays empty.
  if (!abilitato(9, c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
    return false;
  }
  // The flag alone is not enough: if a caller changes a value without calling modificato, the
  // comparison still notices. The empty control name means that there is no field to focus.
  if (!testato_ || !(provato_ == p))
    return rifiuta(QStringLiteral("Prima di poter salvare il profilo è necessario effettuare un test di invio!"), "",
                   titoloProgramma, Icona::informazione);
  const QString mittente = p.mittente.trimmed();
  if (p.descrizione.trimmed().isEmpty())
    return rifiuta(QStringLiteral("Specificare un nome al profilo SMTP"), "cNomeProfiloSMTP");
  if (p.server.trimmed().isEmpty()) return rifiuta(QStringLiteral("Specificare il server SMTP"), "tSMTP");
  if (mittente.isEmpty()) return rifiuta(QStringLiteral("Specificare l'indirizzo email del mittente"), "tMittente");
  // The format of the sender is checked here and not in prova, so an address that passed the test
  // can still be refused at this point.
  if (!emailValida(mittente))
    return rifiuta(QStringLiteral("L'indirizzo email del mittente non è valido!"), "tMittente");
  if (p.autenticazione && p.utente.trimmed().isEmpty())
    return rifiuta(QStringLiteral("Specificare l'utente da utilizzare per l'autenticazione"), "tUtente");
  if (p.autenticazione && p.password.isEmpty())
    return rifiuta(QStringLiteral("Specificare la password da utilizzare per l'autenticazione"), "tPassword");
  return true;
}

std::optional<qint64> ProfiliSmtp::salva(const ProfiloSmtp& p) {
  if (!controllaSalvataggio(p)) return std::nullopt;
  const std::optional<qint64> id = scrivi(p);
  if (!id) return std::nullopt;
  // The test is used up by the save. A second save of the same values is refused until prova
  // succeeds again; a failed write returns earlier and keeps the test valid.
  testato_ = false;
  c_.interazione.messaggio(p.id > 0 ? QStringLiteral("Modifiche effettuate!") : QStringLiteral("Inserimento effettuato!"),
                           titoloProgramma, Icona::informazione);
  return id;
}

// The row and its log line, together.
std::optional<qint64> ProfiliSmtp::scrivi(const ProfiloSmtp& p) {
  // Name and server as the table keeps typed text (apostrophes as
  // backticks); the password exactly as typed.
  const QString nome = testoSalvato(p.descrizione.trimmed());
  // The order must match the columns of both statements below, since the values are bound by
  // position. The last one, the current moment, fills dataMOD in the update and dataINS in the
  // insert. A port of " 587 " becomes 587, while blank or non-numeric text becomes 0. Without
  // authentication the user and password are stored empty and SSL as 0, whatever the profile
  // holds.
  const QVariantList valori = {testoSalvato(p.server.trimmed()),
                               p.porta.trimmed().toInt(),
                               p.mittente.trimmed(),
                               int(p.autenticazione),
                               p.autenticazione ? p.utente.trimmed() : QString(),
                               p.autenticazione ? p.password : QString(),
                               int(p.autenticazione && p.ssl),
                               nome,
                               versioneProgramma(),
                               adesso(c_.orologio)};
  Transazione t(c_.db);
  SlotScrittura& slot = c_.db.strSQL3;
  const QString colonne = QStringLiteral(
      "ServerSMTP = ?, SMTPport = ?, mittente = ?, autenticazione = ?, utente = ?, "
      "pwd = ?, SMTPssl = ?, descrizione = ?, versione = ?");
  // From here ok carries the outcome through the steps: an inactive transaction skips both
  // statements, and a failed one skips the log line.
  bool ok = t.attiva();
  qint64 id = p.id;
  if (ok && id > 0) {
    ok = slot.esegui(QStringLiteral("update SMTPserver set %1, dataMOD = ? where id = ?").arg(colonne),
                     valori + QVariantList{id});
  } else if (ok) {
    ok = slot.esegui(QStringLiteral("insert into SMTPserver (ServerSMTP, SMTPport, mittente, autenticazione, utente, "
                                    "pwd, SMTPssl, descrizione, versione, dataINS, idUtente) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     valori + QVariantList{c_.sessione.idUtenteCorrente});
    // The new id is read before the log line is written, so that it is the profile's; the log text
    // and the result both use it.
    id = c_.db.ultimoID(QStringLiteral("SMTPserver"));
  }
  QString riga = (p.id > 0 ? QStringLiteral("Modificato profilo SMTP %1 [id: %2]")
                           : QStringLiteral("Inserito nuovo profilo SMTP %1 [id: %2]"))
                     .arg(nome)
                     .arg(id);
  ok = ok && LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia)
                 .scriviLog(sezioneOpzioni, riga, p.id > 0 ? QStringLiteral("!") : QStringLiteral("+"));
  // The transaction is confirmed only when the row and the log line both succeeded; a failed
  // confirmation also gives no id.
  if (!ok || !t.conferma()) return std::nullopt;
  return id;
}

bool ProfiliSmtp::elimina(qint64 id) {
  if (!abilitato(9, c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
    return false;
  }
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare il profilo selezionato?"), titoloAttenzione,
                              Icona::domanda, true))
    return false;
  // The row stays in the table, marked with deleted and the moment, so its id still exists after
  // the deletion.
  if (!c_.db.strSQL3.esegui(QStringLiteral("update SMTPserver set deleted = 1, dataDEL = ? where id = ?"),
                            {adesso(c_.orologio), id}))
    return false;
  testato_ = false;
  c_.interazione.messaggio(QStringLiteral("Il profilo è stato eliminato!"), titoloProgramma, Icona::informazione);
  return true;
}

}  // namespace brivanto
