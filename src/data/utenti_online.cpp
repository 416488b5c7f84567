/*
 * Keeps the table of the PCs at work, one row per user_hd, and words it for display. Both listings
 * go through leggi, which gets from them the slot to read with and the condition to add; a failed
 * read gives nullopt, which the caller can tell from an empty list.
 */
#include "utenti_online.h"

#include "ambiente_dati.h"
#include "date.h"
#include "dialetto.h"

namespace brivanto {

UtentiOnline::UtentiOnline(AmbienteDati& ambiente) : ambiente_(ambiente) {}

std::optional<QList<PostazioneOnline>> UtentiOnline::elenco() { return leggi(ambiente_.strSQLget2, {}, {}); }

std::optional<QList<PostazioneOnline>> UtentiOnline::altrePostazioni(qint32 idPostazione) {
  QuerySlot slot(ambiente_, QStringLiteral("altrePostazioni"));
  return leggi(slot, QStringLiteral("where user_hd <> ? "), {idPostazione});
}

// The condition lands between the join and the order by, so it must be empty or a whole where
// clause ending with a space.
std::optional<QList<PostazioneOnline>> UtentiOnline::leggi(QuerySlot& slot, const QString& condizione,
                                                           const QVariantList& valori) {
  // The row's id settles the order of PCs registered at the same moment.
  if (!slot.esegui(QStringLiteral("select data_ora, nomePC, utente from utentiOnline "
                                  "left join utenti on utentiOnline.idUtente = utenti.id ") +
                       condizione + QStringLiteral("order by data_ora, utentiOnline.id"),
                   valori))
    return std::nullopt;
  QList<PostazioneOnline> postazioni;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    postazioni.append({leggiDataOra(rs.campo(QStringLiteral("data_ora"))),
                       rs.testo(QStringLiteral("utente")), rs.testo(QStringLiteral("nomePC"))});
  // Closed here because the slot may be the environment's own, which outlives this call.
  slot.rs().chiudi();
  return postazioni;
}

// Not told when it fails (another PC holding the database a moment): the
// next check, a minute on, registers it again.
bool UtentiOnline::registra(qint32 idPostazione, const QString& nomePC, int idUtente, const QDateTime& adesso) {
  QuerySlot slot(ambiente_, QStringLiteral("registraOnline"));
  // The conflict clause needs a unique key on user_hd; excluded is the row that could not be
  // inserted, so the new values replace the old.
  return slot.esegui(
      QStringLiteral("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) values (?, ?, ?, ?) "
                     "on conflict (user_hd) do update set nomePC = excluded.nomePC, idUtente = excluded.idUtente, "
                     "data_ora = excluded.data_ora"),
      {idPostazione, nomePC, idUtente, valoreDataOra(adesso)});
}

bool UtentiOnline::rimuovi(qint32 idPostazione) {
  return ambiente_.strSQL3.esegui(QStringLiteral("delete from utentiOnline where user_hd = ?"), {idPostazione});
}

// The separator follows the last PC too, and an empty list gives an empty text.
QString descrizioneUtentiOnline(const QList<PostazioneOnline>& postazioni) {
  QString testo;
  for (const PostazioneOnline& p : postazioni)
    testo += testoDataOra(p.dataOra) + u' ' + p.utente + QStringLiteral(" su ") +
             p.nomePC + QStringLiteral("; ");
  return testo;
}

}  // namespace brivanto
