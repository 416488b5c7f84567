#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>

#include "configurazione_database.h"
#include "query_slot.h"

namespace brivanto {

class Interazione;
class AzioniProgramma;

// The data environment: the one connection to the database file and its
// named commands. The seven slots are general purpose; strSQL3 is the write
// slot.
class AmbienteDati {
 public:
  AmbienteDati(Interazione& interazione, AzioniProgramma& azioni);
  ~AmbienteDati();
  AmbienteDati(const AmbienteDati&) = delete;
  AmbienteDati& operator=(const AmbienteDati&) = delete;

  // Opens (or reopens) the database; fails with the engine's reason.
  EsitoSemplice apri(const ConfigurazioneDatabase& configurazione, bool solaLettura = false);
  EsitoSemplice apri(const QString& percorsoFile, bool solaLettura = false);
  void chiudi();
  bool aperta() const;
  const QString& percorso() const { return percorso_; }
  // Where the database last opened is (for its backup).
  const ConfigurazioneDatabase& configurazione() const { return configurazione_; }
  dialetto::Motore motore() const { return motore_; }
  QSqlDatabase connessione() const;
  // A query on the connection, read the way the engine reads best.
  QSqlQuery nuovaQuery() const;

  // The id of the row that this program's last insert into the table wrote:
  // the new row, or the row an upsert updated (the last of several rows);
  // 0 when it wrote none there. The same on both engines.
  qint64 ultimoID(const QString& tabella) const;

  // The table an INSERT writes to; "" for any other statement.
  static QString tabellaInserita(const QString& sql);
  // Whether an insert into the table returns the id of the rows it wrote
  // (the table has an id column).
  bool idDaRestituire(const QString& tabella);

  // The statement for the text, prepared on its first run and kept while
  // the connection stays open, so that a text run again is not parsed and
  // planned again; nullptr when the engine refused it (its reason in
  // `errore`). The caller binds, runs and reads it to the end at once.
  QSqlQuery* preparata(const QString& sql, QSqlError& errore);
  // Forgets the kept statements: a change of the tables may change what
  // they give.
  void dimenticaPreparate() { preparate_.clear(); }
  // A statement that failed is prepared anew next time (PostgreSQL refuses a
  // kept one whose columns another PC has changed).
  void dimenticaPreparata(const QString& sql) { preparate_.erase(sql); }

  // A database the engine finds damaged is not touched again: from the first
  // such error no statement runs, open transactions are rolled back, and the
  // handler (set by the program: it tells the user and ends) is called once.
  void quandoDanneggiato(std::function<void()> gestore) { gestoreDanneggiato_ = std::move(gestore); }
  // What the program does when the database denies it a write, after the
  // write slot's message (the program offers its repair update and ends).
  void quandoPermessoNegato(std::function<void()> gestore) { gestorePermessoNegato_ = std::move(gestore); }
  void segnalaPermessoNegato() {
    if (gestorePermessoNegato_) gestorePermessoNegato_();
  }
  bool danneggiato() const { return danneggiato_; }
  // How many statements have failed on this connection so far: a writer
  // that reads through several slots compares it before and after, to know
  // whether everything it read was really there.
  quint64 statementiFalliti() const { return statementiFalliti_; }
  // Looks at a failed statement's error; true when it found the damage.
  bool controllaDanno(const QSqlError& errore);

  // Runs one write (on the write slot) in a transaction of its own whose
  // commit does not wait for the disk: what it writes is there at once and
  // outlives the program killed, but not a power cut before the next commit
  // that waits, which takes it to the disk too. For a record whose loss
  // with the power costs nothing; the database is never damaged. Inside an
  // open transaction it is one more write of it.
  bool scriviSenzaAttesaDisco(const QString& sql, const QVariantList& valori = {});

  // Rolls back every open transaction level at once and frees the write lock.
  void annullaTutto();
  // A transaction is open on the connection: what runs now, between two
  // steps of its writer, would be written inside it.
  bool inTransazione() const { return livelloTransazione_ > 0; }

  // Inside a record of an open TransazioneLotto (a savepoint of it), a write
  // the engine refuses is kept here, as "Codice errore: ... - ...", instead
  // of being shown: true when so. Any other failure is for the write slot.
  bool rifiutoNelLotto(const QString& testo);
  // The refusal kept since the innermost transaction began; "" none.
  const QString& scritturaRifiutata() const { return scritturaRifiutata_; }

  // Why the last statement the engine refused failed, or the last write
  // transaction could not begin or commit; cleared as a write transaction
  // begins. Invalid when nothing failed since.
  const QSqlError& ultimoRifiuto() const { return ultimoRifiuto_; }

  Interazione& interazione() { return interazione_; }
  AzioniProgramma& azioni() { return azioni_; }

  QuerySlot strSQL;
  QuerySlot strSQL0;
  QuerySlot strSQL2;
  SlotScrittura strSQL3;
  QuerySlot strSQL4;
  QuerySlot strSQLget;
  QuerySlot strSQLget2;

 private:
  friend class QuerySlot;
  friend class Transazione;
  friend class TransazioneLotto;
  void registraInserimento(const QString& tabella, qint64 id);
  void segnalaFallimento(const QSqlError& errore);

  Interazione& interazione_;
  AzioniProgramma& azioni_;
  QString nomeConnessione_;
  QString percorso_;
  ConfigurazioneDatabase configurazione_;
  QHash<QString, qint64> ultimiId_;
  QHash<QString, bool> tabelleConId_;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> preparate_;
  dialetto::Motore motore_ = dialetto::Motore::sqlite;
  int livelloTransazione_ = 0;  // open levels: 0 none, 1 the transaction, more savepoints
  bool transazioneFallita_ = false;  // a statement of the innermost level failed
  quint64 giroTransazione_ = 0;      // counts outermost transactions begun
  quint64 giroLotto_ = 0;            // the outermost transaction that is a batch; 0 none
  QString scritturaRifiutata_;
  bool danneggiato_ = false;
  quint64 statementiFalliti_ = 0;
  QSqlError ultimoRifiuto_;
  std::function<void()> gestoreDanneggiato_;
  std::function<void()> gestorePermessoNegato_;
};

// A write transaction: it takes the write lock at once. conferma() commits
// only when every statement inside succeeded; otherwise, and when the object
// is destroyed unconfirmed, everything is rolled back.
//
// A transaction begun inside another is a savepoint of it: its conferma()
// keeps its work for the outer one to commit; a failure undoes its own work
// only, and the outer one, told by the false it returns, decides. Levels end
// innermost first.
//
// A write that fails rolls back every level before the user is told (the
// write lock is not held behind a message box): the transactions still open
// are then over, and their conferma() returns false.
class Transazione {
 public:
  // How long the outermost level waits for a write lock another PC holds:
  // up to the engine's time-out, or not at all (then it is not attiva()),
  // for work that can as well be done at another moment.
  enum class Attesa { finoAlLimite, nessuna };
  explicit Transazione(AmbienteDati& ambiente, Attesa attesa = Attesa::finoAlLimite);
  ~Transazione();
  Transazione(const Transazione&) = delete;
  Transazione& operator=(const Transazione&) = delete;

  bool attiva() const;
  bool conferma();

 private:
  bool inizia(Attesa attesa);
  void annulla();
  void chiudiLivello();
  QString puntoDiSalvataggio() const;
  AmbienteDati& ambiente_;
  int livello_ = 0;
  quint64 giro_ = 0;
  bool attiva_ = false;
  bool fallitaFuori_ = false;  // the outer level's failure state, given back at the end
};

// A write transaction that holds many records, each written in a
// Transazione of its own inside it (a savepoint): one commit, and one wait
// for the disk, for all of them. While it is open, a write the engine
// refuses inside a record shows no message and undoes that record's level
// only; the writer of the records names what was not stored, with the
// engine's reason (AmbienteDati::scritturaRifiutata()). A failure outside a
// record, a damaged database or a denied permission end everything as
// outside a batch. The writer commits before asking the user anything, so
// the write lock is never held behind a question.
class TransazioneLotto {
 public:
  explicit TransazioneLotto(AmbienteDati& ambiente);
  ~TransazioneLotto();
  TransazioneLotto(const TransazioneLotto&) = delete;
  TransazioneLotto& operator=(const TransazioneLotto&) = delete;

  bool attiva() const { return t_.attiva(); }
  bool conferma();

 private:
  AmbienteDati& ambiente_;
  Transazione t_;
};

}  // namespace brivanto
