#include "dialetto.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace brivanto::dialetto {

namespace {

constexpr int attesaOccupatoMs = 10000;

// Parts of an ISO date at the start of a text value; false when it is none.
bool partiData(sqlite3_value* v, int& anno, int& mese, int& giorno) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const QDate d = QDate::fromString(QString::fromLatin1(t, qMin<int>(10, int(strlen(t)))), Qt::ISODate);
  if (!d.isValid()) return false;
  anno = d.year();
  mese = d.month();
  giorno = d.day();
  return true;
}

template <int quale>
void parteData(sqlite3_context* ctx, int, sqlite3_value** argv) {
  int parti[3];
  if (!partiData(argv[0], parti[0], parti[1], parti[2])) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_int(ctx, parti[quale]);
}

sqlite3* maniglia(const QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.data());
}

}  // namespace

QVariant valoreData(const QDate& data) {
  if (!data.isValid()) return QVariant(QMetaType::fromType<QString>());
  return data.toString(Qt::ISODate);
}

QVariant valoreDataOra(const QDateTime& momento) {
  if (!momento.isValid()) return QVariant(QMetaType::fromType<QString>());
  return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant valoreOra(const QTime& ora) {
  if (!ora.isValid()) return QVariant(QMetaType::fromType<QString>());
  return ora.toString(QStringLiteral("HH:mm:ss"));
}

QDate leggiData(const QVariant& valore) {
  if (valore.isNull()) return {};
  return QDate::fromString(valore.toString().left(10), Qt::ISODate);
}

QString colonnaId() { return QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT"); }

QString senzaMaiuscole() { return QStringLiteral("COLLATE NOCASE"); }

QString opzioniConnessione(bool solaLettura) {
  QString opzioni = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaOccupatoMs);
  if (solaLettura) opzioni += QStringLiteral(";QSQLITE_OPEN_READONLY");
  return opzioni;
}

bool preparaConnessione(QSqlDatabase& db, QString& errore) {
  sqlite3* h = maniglia(db);
  if (!h) {
    errore = QStringLiteral("connessione SQLite non disponibile");
    return false;
  }
  QSqlQuery q(db);
  if (!db.connectOptions().contains(QStringLiteral("READONLY")) &&
      !q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
    errore = q.lastError().text();
    return false;
  }
  const int flag = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  const bool ok = sqlite3_create_function_v2(h, "YEAR", 1, flag, nullptr, parteData<0>, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_create_function_v2(h, "MONTH", 1, flag, nullptr, parteData<1>, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_create_function_v2(h, "DAY", 1, flag, nullptr, parteData<2>, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) errore = QString::fromUtf8(sqlite3_errmsg(h));
  return ok;
}

QString inizioScrittura() { return QStringLiteral("BEGIN IMMEDIATE"); }

bool permessoNegato(const QSqlError& errore) {
  const int codice = errore.nativeErrorCode().toInt() & 0xff;
  return codice == SQLITE_PERM || codice == SQLITE_READONLY || codice == SQLITE_AUTH;
}

QString numeroErrore(const QSqlError& errore) {
  return errore.nativeErrorCode().isEmpty() ? QStringLiteral("0") : errore.nativeErrorCode();
}

}  // namespace brivanto::dialetto
