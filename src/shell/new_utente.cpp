/*
 * Turns what was typed for a new user into a row of `utenti`, going from the checks that need no
 * database to the one that does. Each refusal leaves before the insert, so a refused user leaves
 * no trace in the table or in the log.
 */
#include "new_utente.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "md5.h"
#include "permessi.h"
#include "utenti.h"

namespace brivanto {

EsitoAzione<qint64> NuovoUtente::aggiungi(const QString& testo, const QString& password, const QString& ripetuta) {
  const QString nome = testo.trimmed();
  if (nome.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0)
    return rifiutoUtenti(c_, QStringLiteral("Non è possibile creare un altro utente ADMIN!"), "tUtente");
  // An empty name ends here without a question or a message, because the test stops at its first
  // half.
  if (nome.isEmpty() || !c_.interazione.domanda(QStringLiteral("Confermi la creazione dell'utente?"),
                                                titoloAttenzione, Icona::domanda, false))
    return Rifiuto{};
  if (password != ripetuta) return rifiutoUtenti(c_, QStringLiteral("Le password non coincidono!"), "tPWD1");
  QuerySlot& slot = c_.db.strSQL2;
  const bool esiste =
      slot.esegui(QStringLiteral("select id from utenti where utente = ? and deleted = 0"), {nome}) && !slot.rs().fine();
  // Closed before the result is acted on, so that both the refusal and the insert leave the slot
  // free.
  slot.rs().chiudi();
  if (esiste) return rifiutoUtenti(c_, QStringLiteral("E' già presente un utente con questo nome!"), "tUtente");
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into utenti (utente, pwd, funzioni, deleted) values (?, ?, ?, 0)"),
                            {nome, MD5(password), stringaDiritti(nome, {})}))
    return Rifiuto{};
  // Taken right after the insert, before the log is written.
  const qint64 id = c_.db.ultimoID(QStringLiteral("utenti"));
  registraOperazioneUtenti(c_, QStringLiteral("Inserito nuovo utente ") + nome, QStringLiteral("+"));
  c_.interazione.messaggio(QStringLiteral("Utente inserito. E' necessario ora abilitarlo alle varie sezioni di Brivanto."),
                           QStringLiteral("Nuovo utente"), Icona::informazione);
  return id;
}

}  // namespace brivanto
