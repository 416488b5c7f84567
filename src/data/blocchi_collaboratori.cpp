/*
 * Takes and releases the collaborator locks with single updates on the write slot, where the WHERE
 * clause tests the owner in the same step that changes it. A read slot turns a lock's number into
 * a text naming its holder.
 */
#include "blocchi_collaboratori.h"

#include "ambiente_dati.h"

namespace brivanto {

BlocchiCollaboratori::BlocchiCollaboratori(AmbienteDati& ambiente, qint32 idPostazione)
    : ambiente_(ambiente), idPostazione_(idPostazione) {}

bool BlocchiCollaboratori::bloccaCollaboratore(qint64 idDip, bool blocca) {
  SlotScrittura& slot = ambiente_.strSQL3;
  if (!blocca)
    return slot.esegui(QStringLiteral("update dipendenti set bloccato = 0 where id = ? and bloccato = ?"),
                       {idDip, idPostazione_});
  // The row count gives the answer: if PC 7 holds the record, PC 3 matches no row and gets false
  // although the statement ran.
  return slot.esegui(QStringLiteral("update dipendenti set bloccato = ? where id = ? and bloccato in (0, ?)"),
                     {idPostazione_, idDip, idPostazione_}) &&
         slot.righeModificate() == 1;
}

bool BlocchiCollaboratori::sbloccaPostazione() {
  return ambiente_.strSQL3.esegui(QStringLiteral("update dipendenti set bloccato = 0 where bloccato = ?"),
                                  {idPostazione_});
}

QString BlocchiCollaboratori::postazioneBloccante(qint64 bloccato) {
  QuerySlot& slot = ambiente_.strSQLget2;
  QString testo;
  if (slot.esegui(QStringLiteral("select utente, nomePC from utentiOnline "
                                 "left join utenti on utentiOnline.idUtente = utenti.id "
                                 "where user_hd = ? order by data_ora"),
                  {bloccato}) &&
      !slot.rs().fine())
    testo = QStringLiteral("Utente: ") + slot.rs().testo(QStringLiteral("utente")).toUpper() +
            QStringLiteral(" - Postazione: ") + slot.rs().testo(QStringLiteral("nomePC")).toUpper();
  // The slot is shared, so the result is closed once the text has been copied.
  slot.rs().chiudi();
  return testo;
}

}  // namespace brivanto
