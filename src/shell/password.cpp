/*
 * Replaces a user's stored password digest. salva checks the current password if the user is
 * changing his own, then that the new ones match, and only then writes.
 */
#include "password.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "md5.h"
#include "sessione.h"
#include "utenti.h"

namespace brivanto {

bool CambioPassword::attualeRichiesta() const { return idUtente_ == c_.sessione.idUtenteCorrente; }

EsitoAzione<> CambioPassword::salva(const QString& attuale, const QString& nuova, const QString& ripetuta) {
  if (attualeRichiesta()) {
    // A failed query counts as a wrong password, like a missing row. The slot is closed before
    // either way out.
    QuerySlot& slot = c_.db.strSQL2;
    const bool giusta = slot.esegui(QStringLiteral("select id from utenti where id = ? and pwd = ? and deleted = 0"),
                                    {idUtente_, MD5(attuale)}) &&
                        !slot.rs().fine();
    slot.rs().chiudi();
    if (!giusta) return rifiutoUtenti(c_, QStringLiteral("La password attuale non è corretta!"), "tPWDattuale");
  }
  if (nuova != ripetuta)
    return rifiutoUtenti(c_, QStringLiteral("Le password indicate non corrispondono tra loro!"), "tPWD1");
  // A failed write returns an empty Rifiuto, with neither log line nor success message.
  if (!c_.db.strSQL3.esegui(QStringLiteral("update utenti set pwd = ? where id = ?"), {MD5(nuova), idUtente_}))
    return Rifiuto{};
  registraOperazioneUtenti(c_, QStringLiteral("Modificata password utente ") + nome_, QStringLiteral("!"));
  c_.interazione.messaggio(QStringLiteral("Password modificata!"), titoloProgramma, Icona::informazione);
  return Fatto{};
}

}  // namespace brivanto
