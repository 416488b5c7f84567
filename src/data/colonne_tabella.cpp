#include "colonne_tabella.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

#include "dialetto.h"

namespace brivanto {

QString tabellaReale(const QSqlDatabase& db, const QString& tabella) {
  for (const QString& t : dialetto::tabelle(db))
    if (t.compare(tabella, Qt::CaseInsensitive) == 0) return t;
  return {};
}

QString colonnaReale(const QSqlDatabase& db, const QString& tabella, const QString& colonna) {
  const QString t = tabellaReale(db, tabella);
  if (t.isEmpty()) return {};
  const QSqlRecord r = db.record(t);
  for (int i = 0; i < r.count(); ++i)
    if (r.fieldName(i).compare(colonna.trimmed(), Qt::CaseInsensitive) == 0) return r.fieldName(i);
  return {};
}

}  // namespace brivanto
