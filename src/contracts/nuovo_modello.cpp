/*
 * Checks both inputs, inserts one row into modelliContratti, then logs the operation and tells the
 * user, in that order. A wrong type or a blank description is refused before the database is
 * touched. A failed insert returns before the log entry and the message, so both speak only of a
 * completed insert.
 */
#include "nuovo_modello.h"

#include "ambiente_dati.h"
#include "editor_modelli.h"
#include "interazione.h"
#include "testi_contratto.h"

namespace brivanto {

EsitoAzione<qint64> NuovoModello::crea(int idTipo, const QString& descrizione) {
  if (idTipo != 1 && idTipo != 2)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Specificare la tipologia di contratto"), QStringLiteral("tipo"),
                                         QString(), Icona::nessuna});
  // Blankness is judged on the trimmed text, but the row and the log entry keep the description as
  // typed, outer blanks included.
  if (descrizione.trimmed().isEmpty())
    return rifiutoDetto(c_.interazione,
                        {QStringLiteral("Specificare una descrizione"), QStringLiteral("descrizione"), QString(),
                         Icona::nessuna});
  const QString titolo = idTipo == 1 ? QStringLiteral("ACCORDO PER LA PRESTAZIONE DI ATTIVITA' SPORTIVA DILETTANTISTICA")
                                     : QStringLiteral("CONTRATTO DI COLLABORAZIONE COORDINATA E CONTINUATIVA");
  // Both types get the same subtitle, riferimentiNormativi; only the title depends on idTipo.
  if (!c_.db.strSQL3.esegui(QStringLiteral("insert into modelliContratti (idTipoContratto, descrizione, titolo, "
                                           "sottotitolo, attivo, deleted) values (?, ?, ?, ?, 1, 0)"),
                            {idTipo, descrizione, titolo, riferimentiNormativi}))
    return Rifiuto{};
  const qint64 id = c_.db.ultimoID(QStringLiteral("modelliContratti"));
  registraOperazioneModelli(c_, QStringLiteral("Inserito nuovo contratto personalizzato ") + descrizione, QStringLiteral("+"));
  c_.interazione.messaggio(QStringLiteral("Nuovo modello di contratto inserito. Ora è possibile selezionarlo dalla "
                                          "lista e modificarlo"),
                           QStringLiteral("Nuovo modello"), Icona::informazione);
  return id;
}

}  // namespace brivanto
