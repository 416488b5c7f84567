/*
 * Reads and writes the three print columns of a modelliContratti row, starting from the struct's
 * defaults and replacing them with what the row holds.
 */
#include "opzioni_modello.h"

#include "ambiente_dati.h"
#include "query_slot.h"

namespace brivanto {

OpzioniStampaModello OpzioniModello::leggi(qint64 id) {
  OpzioniStampaModello o;
  QuerySlot s(c_.db, QStringLiteral("opzioniModello"));
  // A failed query and a missing row give the same defaults, so the caller cannot tell them apart.
  if (!s.esegui(QStringLiteral("select pElenco, aElenco, dimFont from modelliContratti where id = ?"), {id}) ||
      s.rs().fine())
    return o;
  const RisultatoSQL& r = s.rs();
  o.pElenco = int(r.intero(QStringLiteral("pElenco")));
  o.aElenco = int(r.intero(QStringLiteral("aElenco")));
  // A NULL size keeps the default 8.
  if (!r.campo(QStringLiteral("dimFont")).isNull()) o.dimFont = int(r.intero(QStringLiteral("dimFont")));
  return o;
}

bool OpzioniModello::salva(qint64 id, const OpzioniStampaModello& o) {
  return c_.db.strSQL3.esegui(
      QStringLiteral("update modelliContratti set pElenco = ?, aElenco = ?, dimFont = ? where id = ?"),
      {o.pElenco, o.aElenco, o.dimFont, id});
}

}  // namespace brivanto
