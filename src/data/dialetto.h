#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTime>
#include <QVariant>

// Everything that depends on the database engine lives here, so the rest of
// the program writes one SQL that the engine understands.
namespace brivanto::dialetto {

// The SQL value of a date: ISO text "yyyy-mm-dd", null for an empty date.
QVariant valoreData(const QDate& data);
// The SQL value of a moment: "yyyy-mm-dd hh:mm:ss", null when invalid.
QVariant valoreDataOra(const QDateTime& momento);
// The SQL value of a time of day: "hh:mm:ss", null when invalid.
QVariant valoreOra(const QTime& ora);
// A stored date (ISO text, with or without a time) back to a QDate.
QDate leggiData(const QVariant& valore);

// Column definition of the integer key every table has.
QString colonnaId();
// Collation of names and codes, which compare without case.
QString senzaMaiuscole();

// Applies the connection settings (WAL journal, foreign keys off as the
// stored data expects) and registers the Access-style functions the queries
// use: YEAR, MONTH, DAY of a stored date. False when it could not.
bool preparaConnessione(QSqlDatabase& db, QString& errore);

// Connect options of a new connection (busy time-out, read-only).
QString opzioniConnessione(bool solaLettura);

// Starts a write transaction that holds the write lock from its first
// statement, so a read followed by a write cannot fail half-way.
QString inizioScrittura();

// True when the engine refused the statement for lack of permission on the
// database (a read-only file or folder, a denied right).
bool permessoNegato(const QSqlError& errore);

// The engine's own error number, as shown to the user.
QString numeroErrore(const QSqlError& errore);

}  // namespace brivanto::dialetto
