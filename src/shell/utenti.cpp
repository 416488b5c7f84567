/*
 * Reads and changes the rows of utenti, the stored login switch and the days of log kept.
 * salvaPermessi and elimina check first, then write, and add a line to the operation log only when
 * the write succeeded. Reads here go through strSQL2 and writes through strSQL3, and a result is
 * closed once its values have been taken. A Rifiuto with no text means that the user declined or
 * that a step failed.
 */
#include "utenti.h"

#include <QScopedValueRollback>
#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "log_utente.h"
#include "md5.h"
#include "orologio.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

void registraOperazioneUtenti(const Contesto& c, QString descrizione, const QString& segno) {
  LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(10, descrizione, segno);
}

Rifiuto rifiutoUtenti(const Contesto& c, const QString& testo, const char* focus) {
  return rifiutoDetto(c.interazione, {testo, QLatin1String(focus), titoloAttenzione});
}

namespace {

// The title of what this window only reports.
const QString titoloUtenti = QStringLiteral("Gestione utenti");

void registra(const Contesto& c, QString descrizione, const QString& segno) {
  registraOperazioneUtenti(c, std::move(descrizione), segno);
}

Rifiuto rifiuta(const Contesto& c, const QString& testo, const char* focus = "") {
  return rifiutoUtenti(c, testo, focus);
}

// What this window asks deletes a user or changes how everyone logs in:
// Enter answers No.
bool chiedi(const Contesto& c, const QString& testo) {
  return c.interazione.domanda(testo, titoloAttenzione, Icona::domanda, true);
}

}  // namespace

std::optional<Utente> Utenti::leggi(qint64 id) {
  QuerySlot& slot = c_.db.strSQL2;
  // A failed query and a missing row both give no value. The deleted mark is not part of the
  // condition, so a deleted user is read as well.
  if (!slot.esegui(QStringLiteral("select id, utente, funzioni, centriAUTH, sediAUTH from utenti where id = ?"), {id}) ||
      slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  Utente u{id, rs.testo(QStringLiteral("utente")), {}, idAutorizzati(rs.testo(QStringLiteral("centriAUTH"))),
           idAutorizzati(rs.testo(QStringLiteral("sediAUTH")))};
  const QString flag = flagDiritti(rs.testo(QStringLiteral("funzioni")));
  // Only a '0' denies a right; a position past the end of the string counts as granted. With flag
  // "10", right 0 is granted, right 1 denied, and right 2 onwards granted.
  for (int n = 0; n < numeroDiritti; ++n) u.concessi[n] = n >= flag.size() || flag[n] != u'0';
  slot.rs().chiudi();
  return u;
}

EsitoAzione<> Utenti::salvaPermessi(const Utente& u) {
  if (u.id == c_.sessione.idUtenteCorrente)
    return rifiuta(c_, QStringLiteral("Non è possibile modificare i permessi dell'utente attualmente in uso!"));
  // An empty list of centres stands for all of them, so saving one would widen the user's access
  // instead of removing it.
  if (u.centri.isEmpty()) return rifiuta(c_, QStringLiteral("Specificare almeno un centro sportivo!"));
  if (u.sedi.isEmpty()) return rifiuta(c_, QStringLiteral("Specificare almeno un sede!"));
  // The rights string is built from the name as well as the rights, so u.nome must be the name
  // stored under this id.
  if (!c_.db.strSQL3.esegui(QStringLiteral("update utenti set funzioni = ?, centriAUTH = ?, sediAUTH = ? where id = ?"),
                            {stringaDiritti(u.nome, u.concessi), elencoCentriAutorizzati(u.centri),
                             elencoSediAutorizzate(u.sedi), u.id}))
    return Rifiuto{};
  registra(c_, QStringLiteral("Modificati permessi utente ") + u.nome, QStringLiteral("!"));
  return Fatto{};
}

EsitoAzione<> Utenti::elimina(const Utente& u) {
  if (u.id == c_.sessione.idUtenteCorrente)
    return rifiuta(c_, QStringLiteral("Non è possibile eliminare l'utente attualmente attivo!"));
  // The order matters: on a No the update is not run. The row stays in the table, marked as
  // deleted.
  if (!chiedi(c_, QStringLiteral("Sei sicuro di voler eliminare l'utente '%1'?").arg(u.nome)) ||
      !c_.db.strSQL3.esegui(QStringLiteral("update utenti set deleted = 1 where id = ?"), {u.id}))
    return Rifiuto{};
  registra(c_, QStringLiteral("Eliminato utente ") + u.nome, QStringLiteral("-"));
  return Fatto{};
}

bool Utenti::cambiaLogin(bool attiva) {
  if (!chiedi(c_,
              attiva ? QStringLiteral("Sei sicuro di voler attivare la richiesta di utente e password all'avvio di Brivanto?")
                     : QStringLiteral("Sei sicuro di voler disattivare la richiesta di utente e password all'avvio di "
                                      "Brivanto?")))
    return false;
  // The running session keeps the login it started with, and so its
  // rights: the switch is stored for the next start, as its message says.
  const QScopedValueRollback<bool> inUso(c_.impostazioni.loginRichiesto);
  if (attiva)
    c_.interazione.messaggio(QStringLiteral("Prima di chiudere Brivanto è consigliabile verificare che esistano degli "
                                            "altri utenti registrati che permettono l'accesso oltre all'utente ADMIN!"),
                             titoloAttenzione, Icona::informazione);
  // The switch and the administrator's row belong together: conferma is reached only when both
  // have been written, so login is not committed as on without an administrator.
  Transazione t(c_.db);
  // The archive also receives the settings in memory; inUso puts loginRichiesto back on every way
  // out, after a failure too.
  ArchivioImpostazioni impostazioni(c_.db, c_.impostazioni);
  bool ok = t.attiva() &&
            impostazioni.salva(QStringLiteral("OPZ_LOGIN"), attiva ? marcatoreLoginAttivo : marcatoreLoginDisattivo);
  bool creato = false;
  if (ok && attiva) {
    QuerySlot& slot = c_.db.strSQL2;
    const bool esiste =
        slot.esegui(QStringLiteral("select id from utenti where utente = 'Admin' and deleted = 0")) && !slot.rs().fine();
    slot.rs().chiudi();
    // An Admin marked as deleted does not count as existing, so the insert is chosen in that case.
    creato = !esiste;
    // An existing Admin keeps its password and rights; only centriAUTH is emptied, which means
    // every centre. A new one gets the full rights string and the MD5 of the initial password.
    ok = esiste ? c_.db.strSQL3.esegui(QStringLiteral("update utenti set centriAUTH = '' where utente = 'Admin'"))
                : c_.db.strSQL3.esegui(QStringLiteral("insert into utenti (utente, pwd, funzioni, centriAUTH, deleted) "
                                                      "values ('Admin', ?, ?, '', 0)"),
                                       {MD5(c_.impostazioni.opzPasswordAdmin), stringaDirittiAmministratore()});
  }
  // Leaving before the messages keeps the user from being told a password, or a change at the next
  // start, that was not stored.
  if (!ok || !t.conferma()) return false;
  // The administrator learns the initial password here, and nowhere else.
  if (creato)
    c_.interazione.messaggio(QStringLiteral("E' stato creato un utente amministratore per poter accedere a tutte le "
                                            "funzionalità.\r\n\r\nLe credenziali d'accesso sono le seguenti\r\n\r\n"
                                            "Nome utente: Admin\r\nPassword: ") +
                                 c_.impostazioni.opzPasswordAdmin,
                             titoloUtenti, Icona::informazione);
  c_.interazione.messaggio(QStringLiteral("Le modifiche saranno attive al prossimo avvio di Brivanto."), titoloUtenti,
                           Icona::informazione);
  return true;
}

// As the start reads it: no row is login off. Unread, the session's own.
bool Utenti::loginAlProssimoAvvio() {
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select valore from setup where chiave = 'OPZ_LOGIN'")))
    return c_.impostazioni.loginRichiesto;
  // Any stored text other than the off marker counts as login on. The value is worked out before
  // the result is closed, because it reads from it.
  const bool richiesto = !slot.rs().fine() && slot.rs().testo(QStringLiteral("valore")) != marcatoreLoginDisattivo;
  slot.rs().chiudi();
  return richiesto;
}

bool Utenti::salvaConservazioneLog(const QString& giorni) {
  // The setting is stored before the archive runs, so false can also mean that the new number of
  // days was kept but the archiving failed.
  if (!ArchivioImpostazioni(c_.db, c_.impostazioni).salva(QStringLiteral("OPZ_DELLOG"), giorni)) return false;
  return LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).archiviaLog(giorni);
}

EsitoAzione<QString> Utenti::stampaLog(qint64 idUtente, const QString& dal, const QString& al, const QString& tipo,
                                       int sezione, const QString& testoLibero) {
  const QDate inizio = leggiDataTesto(dal), fine = leggiDataTesto(al);
  // The start date is checked first: when both are wrong, only the start is reported and gets the
  // focus.
  if (!inizio.isValid()) return rifiuta(c_, QStringLiteral("La data di inizio non è valida!"), "tInizio");
  if (!fine.isValid()) return rifiuta(c_, QStringLiteral("La data di fine non è valida!"), "tFine");
  const std::optional<QString> percorso = stampaLogUtente(c_, {idUtente, inizio, fine, tipo, sezione, testoLibero});
  if (!percorso) return Rifiuto{};
  return *percorso;
}

}  // namespace brivanto
