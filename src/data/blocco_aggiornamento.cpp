#include "blocco_aggiornamento.h"

#include <QSqlQuery>

#include "ambiente_dati.h"
#include "query_slot.h"

namespace brivanto {

namespace {

// The first of the two keys of the advisory lock ("BRIV"); the second is
// the schema's, so two installations on one server do not meet.
constexpr int chiaveProgramma = 0x42524956;

}  // namespace

Esito<bool> bloccoServer(AmbienteDati& db, bool esclusivo) {
  if (db.motore() != dialetto::Motore::postgresql) return true;
  const QString sql = esclusivo ? QStringLiteral("select pg_try_advisory_lock(?, hashtext(current_schema()))")
                                : QStringLiteral("select pg_try_advisory_lock_shared(?, hashtext(current_schema()))");
  QSqlQuery q(db.connessione());
  if (!esegui(q, sql, {chiaveProgramma}) || !q.next())
    return Esito<bool>::fallito(QStringLiteral("Impossibile verificare chi usa il database: ") + q.lastError().text());
  return q.value(0).toBool();
}

}  // namespace brivanto
