#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

// Everything that depends on the database engine lives here, so the rest of
// the program writes one SQL that the engine understands.
namespace brivanto::dialetto {

// The engines the program runs on: the embedded SQLite file of one PC, or a
// PostgreSQL server that several PCs share.
enum class Motore { sqlite, postgresql };

Motore motore(const QSqlDatabase& db);
QString driver(Motore m);

// A value as both engines store it: truth values and small integers
// (qint8 to quint16; a plain char stays a character) become 64-bit
// integers (the drivers would write an 8-bit one as a character or as
// nothing, and PostgreSQL refuses TRUE in an integer column).
QVariant valoreLegabile(const QVariant& valore);

// Column definition of the integer key every table has.
QString colonnaId();
// Collation of names and codes, which compare without case.
QString senzaMaiuscole();
// What a query orders such a column by, in the column's own order. A
// PostgreSQL server lower-cases both sides of every comparison of two
// case-insensitive texts; lower-cased once a row, they sort the same in a
// fraction of the time. SQLite orders by the column itself, which an index
// may hold in order already.
QString ordineSenzaMaiuscole(Motore m, const QString& colonna);
// A condition that holds when the integer column is one of the ids bound as
// one text value, in decimals separated by commas ("3,17,250"; "" for
// none): one statement with one value, whatever the number of ids.
QString inElencoId(Motore m, const QString& colonna);
// The rows of integers `righe` (one after the other, a value for each of
// `colonne` in each) as a table whose columns `colonne` names, for the
// next statement on the connection: what follows "from". On SQLite
// a temporary table `nome` of the connection, filled through one statement
// prepared once, each value bound by the engine itself (the cheapest way
// to hand it thousands of rows); on a server the rows written into one
// JSON value, appended to `valori` for that statement to bind where the
// table stands. None when the engine refused them.
std::optional<QString> righeIntere(QSqlDatabase& db, const QString& nome, const QStringList& colonne,
                                   const QList<qint64>& righe, QVariantList& valori);
// A number that changes whenever another connection commits to the
// database, read inside a write transaction (which no other can commit
// during) or out of one: SQLite's data version; none on a server, where it
// is not known.
std::optional<qint64> versioneAltrui(QSqlDatabase& db);
// A long text, bound as the engine takes it cheapest, and the placeholder
// that takes it: on SQLite its UTF-8 bytes, which "cast(? as text)" keeps
// as they are (a text would be turned from UTF-16 into UTF-8 character by
// character); on a server the text itself, for "?".
QVariant valoreTestoLungo(Motore m, const QString& testo);
QString segnapostoTestoLungo(Motore m);
// Column definitions are written once, as SQLite reads them; this gives
// them in the engine's own types (64-bit integers, double precision,
// case-insensitive text, identity keys).
QString traduciDDL(Motore m, const QString& definizione);
// The tables of the database the connection works in, in lower case.
QStringList tabelle(const QSqlDatabase& db);
// The statement that defines the index of that name in the working schema,
// as the engine keeps it ("CREATE UNIQUE INDEX ..."); none when there is no
// such index.
std::optional<QString> definizioneIndice(const QSqlDatabase& db, const QString& nome);
// What the schema code sets up on a server before the tables: the
// case-insensitive text type and the Access-style functions.
QStringList preparazioneServer(Motore m);
// A query of one truth value: the server holds all that preparazioneServer
// sets up, as this program sets it up (so a start has nothing to write
// there). None on SQLite.
QString serverPreparato(Motore m);
// After rows came in with ids of their own (the seed, an upgrade step, a
// takeover, an older or restored database), the next id the engine gives
// must follow the highest one stored: the statement that moves the id
// counter of the table, or of every table of the working schema when none
// is named, past it. A counter already ahead stays, so an id once given is
// never given again. None on SQLite, whose AUTOINCREMENT follows inserted
// ids by itself.
QString allineaContatore(Motore m, const QString& tabella = {});

// Applies the connection settings (WAL journal, a page cache that holds a
// club's database, foreign keys off as the stored data expects; on
// PostgreSQL the wait for a lock, as long as SQLite's busy time-out) and
// registers the Access-style functions the queries use: YEAR, MONTH, DAY of
// a stored date, and COMPOSTO of a name (its letters and combining accents
// composed, as testoComposto, so a name stored in pieces is found by the
// name typed whole; the server has its own, case-insensitive as a name
// column). A SQLite file the program may not write is refused. The
// error when it could not; an invalid one when done.
QSqlError preparaConnessione(QSqlDatabase& db);

// Connect options of a new connection (busy time-out, read-only).
QString opzioniConnessione(bool solaLettura);

// Starts a write transaction that holds the write lock from its first
// statement, so a read followed by a write cannot fail half-way, and two
// PCs writing at once take turns.
QStringList inizioScrittura(Motore m);
// The same write transaction, begun only when the write lock is free at
// once: false, with nothing begun, when another PC holds it.
bool iniziaScritturaSenzaAttesa(QSqlDatabase& db);

// True when the engine refused the statement for lack of permission on the
// database (a read-only file or folder, a denied right).
bool permessoNegato(Motore m, const QSqlError& errore);
// The engine found the database damaged (a malformed page, a file that is
// no database, corrupt data or index).
bool databaseDanneggiato(Motore m, const QSqlError& errore);

// Another connection holds what the statement needed (a lock waited for
// up to the time-out).
bool occupato(Motore m, const QSqlError& errore);

// The engine's own error number, as shown to the user.
QString numeroErrore(const QSqlError& errore);

}  // namespace brivanto::dialetto
