#pragma once

#include <QSqlDatabase>
#include <QString>

namespace brivanto {

// Identifiers that come from data (a form's Tags, a caller's table name) go
// into SQL only as the database spells them. Empty when there is no such
// table or column; names match without case.
QString tabellaReale(const QSqlDatabase& db, const QString& tabella);
QString colonnaReale(const QSqlDatabase& db, const QString& tabella, const QString& colonna);

}  // namespace brivanto
