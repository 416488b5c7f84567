/*
 * Gives the registry forms their messages, permission checks, lookups and row changes, all working
 * on the context passed in. The refusals end in rifiuto. Deleting only sets a flag, which the
 * usage check and the name check filter on. Those two checks share the slot strSQLget, so a caller
 * must not be reading from it meanwhile; changes go through strSQL3.
 */
#include "archivio.h"

#include "ambiente_dati.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "permessi.h"

namespace brivanto {

const QString testoSchedaSolaLettura = QStringLiteral(
    "La scheda anagrafica è attualmente aperta da un altro utente pertanto non è possibile apportare modifiche.");

Rifiuto avvisa(const Contesto& c, const QString& testo, const QString& focus) {
  return rifiuto(c, testo, focus, titoloAttenzione, Icona::errore);
}

Rifiuto dici(const Contesto& c, const QString& testo, const QString& focus) { return rifiuto(c, testo, focus); }

bool chiedi(const Contesto& c, const QString& testo, const QString& titolo) {
  return c.interazione.domanda(testo, titolo, Icona::domanda, true);
}

Rifiuto rifiuto(const Contesto& c, const QString& testo, const QString& focus, const QString& titolo, Icona icona) {
  return rifiutoDetto(c.interazione, {testo, focus, titolo, icona});
}

bool scriviLog(const Contesto& c, int sezione, const QString& testo, const QString& segno) {
  QString descrizione = testo;
  // Works on a local copy, so the caller's text stays as it was.
  return LogOperazioni(c.db, c.sessione, c.orologio, c.traccia).scriviLog(sezione, descrizione, segno);
}

bool modificheConsentite(const Contesto& c, int diritto, bool solaLettura) {
  // The right is tested first: a user without it is told so even when the card is also read-only.
  if (!abilitato(diritto, c.impostazioni, c.sessione)) {
    c.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
    return false;
  }
  if (solaLettura) {
    c.interazione.messaggio(testoSchedaSolaLettura, titoloAttenzione, Icona::informazione);
    return false;
  }
  return true;
}


bool usatoNeiContratti(const Contesto& c, const QString& colonna, qint64 id) {
  QuerySlot& slot = c.db.strSQLget;
  // colonna becomes part of the SQL text and must be a column name of qualContr; only the id is
  // bound.
  const bool usato =
      slot.esegui(QStringLiteral("select qualContr.id from qualContr, contratti where qualContr.idContratto = "
                                 "contratti.id and qualContr.deleted = 0 and contratti.deleted = 0 and qualContr.") +
                      colonna + QStringLiteral(" = ?"),
                  {id}) &&
      !slot.rs().fine();
  slot.rs().chiudi();
  return usato;
}

bool eliminaVoce(const Contesto& c, const VoceDaEliminare& v) {
  // Checked before the question, so the user is not asked about a row that cannot go.
  if (usatoNeiContratti(c, v.colonna, v.id)) {
    avvisa(c, v.usato);
    return false;
  }
  if (!chiedi(c, v.domanda, QStringLiteral("Attenzione"))) return false;
  QString sql = QStringLiteral("update ") + v.tabella + QStringLiteral(" set deleted = 1 where id = ?");
  // Only the id is bound, so condizione must carry its values in its own text, without
  // placeholders.
  if (!v.condizione.isEmpty()) sql += QStringLiteral(" and ") + v.condizione;
  return c.db.strSQL3.esegui(sql, {v.id});
}

bool nomeGiaPresente(const Contesto& c, const QString& tabella, const QString& colonna, const QString& nome,
                     qint64 escluso, const QString& condizione, const QVariantList& valori) {
  QuerySlot& slot = c.db.strSQLget;
  QString sql = QStringLiteral("select id, ") + colonna + QStringLiteral(" as nome from ") + tabella +
                QStringLiteral(" where deleted = 0");
  if (!condizione.isEmpty()) sql += QStringLiteral(" and ") + condizione;
  if (!slot.esegui(sql, valori)) return false;
  const QString cercato = nome.trimmed();
  bool trovato = false;
  // escluso lets a row being edited keep its own name. Stops at the first match: " Roma" typed
  // against a stored "ROMA " is one.
  for (RisultatoSQL& rs = slot.rs(); !rs.fine() && !trovato; rs.avanti())
    trovato = rs.intero(QStringLiteral("id")) != escluso &&
              rs.testo(QStringLiteral("nome")).trimmed().compare(cercato, Qt::CaseInsensitive) == 0;
  slot.rs().chiudi();
  return trovato;
}

QVariant valoreCampo(const QList<CampoSalvato>& campi, const QString& colonna) {
  for (const CampoSalvato& c : campi)
    if (c.colonna.compare(colonna, Qt::CaseInsensitive) == 0) return c.valore;
  return {};
}

QString testoCampo(const QList<CampoSalvato>& campi, const QString& colonna) {
  return valoreCampo(campi, colonna).toString().trimmed();
}

void impostaCampo(QList<CampoSalvato>& campi, const QString& colonna, const QVariant& valore) {
  // Names differing only in case are the same column, so setting "Nome" replaces the value of
  // "nome" and adds no second field.
  for (CampoSalvato& c : campi)
    if (c.colonna.compare(colonna, Qt::CaseInsensitive) == 0) {
      c.valore = valore;
      return;
    }
  campi << CampoSalvato{colonna, valore};
}

std::optional<RisultatoSQL> leggiRiga(const Contesto& c, const QString& tabella, qint64 id) {
  QuerySlot slot(c.db, QStringLiteral("riga ") + tabella);
  // There is no filter on deleted, so a row already flagged is loaded too.
  if (!slot.esegui(QStringLiteral("select * from ") + tabella + QStringLiteral(" where id = ?"), {id}) || slot.rs().fine())
    return std::nullopt;
  // Returned as a copy, because the slot ends with this call.
  return slot.rs();
}

bool scrivi(const Contesto& c, const std::optional<Istruzione>& istruzione) {
  // With no statement nothing is run and the result is false.
  return istruzione && c.db.strSQL3.esegui(istruzione->sql, istruzione->valori);
}

}  // namespace brivanto
