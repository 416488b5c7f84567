#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include "configurazione_database.h"
#include "query_slot.h"

namespace brivanto {

class Interazione;
class AzioniProgramma;

// The data environment: the one connection to the database file and its
// named commands. The seven slots are general purpose; strSQL3 is the write
// slot. The four fixed commands serve receipt and Libro Unico printing.
class AmbienteDati {
 public:
  AmbienteDati(Interazione& interazione, AzioniProgramma& azioni);
  ~AmbienteDati();
  AmbienteDati(const AmbienteDati&) = delete;
  AmbienteDati& operator=(const AmbienteDati&) = delete;

  // Opens (or reopens) the database; false with erroreApertura() set.
  bool apri(const ConfigurazioneDatabase& configurazione, bool solaLettura = false);
  bool apri(const QString& percorsoFile, bool solaLettura = false);
  void chiudi();
  bool aperta() const;
  const QString& erroreApertura() const { return erroreApertura_; }
  const QString& percorso() const { return percorso_; }
  dialetto::Motore motore() const { return motore_; }
  QSqlDatabase connessione() const;

  // The id of the row that this program's last insert into the table wrote:
  // the new row, or the row an upsert updated (the last of several rows);
  // 0 when it wrote none there. The same on both engines.
  qint64 ultimoID(const QString& tabella) const;

  // The table an INSERT writes to; "" for any other statement.
  static QString tabellaInserita(const QString& sql);
  // Whether an insert into the table returns the id of the rows it wrote
  // (the table has an id column).
  bool idDaRestituire(const QString& tabella);

  Interazione& interazione() { return interazione_; }
  AzioniProgramma& azioni() { return azioni_; }

  QuerySlot strSQL;
  QuerySlot strSQL0;
  QuerySlot strSQL2;
  SlotScrittura strSQL3;
  QuerySlot strSQL4;
  QuerySlot strSQLget;
  QuerySlot strSQLget2;

  ComandoFisso stampaRicevute;
  ComandoFisso preparaStampaRicevute;
  ComandoFisso preparaStampaLUL;
  ComandoFisso preparaStampaVociLUL;

 private:
  friend class QuerySlot;
  friend class Transazione;
  void registraInserimento(const QString& tabella, qint64 id);
  void segnalaFallimento();

  Interazione& interazione_;
  AzioniProgramma& azioni_;
  QString nomeConnessione_;
  QString percorso_;
  QString erroreApertura_;
  QHash<QString, qint64> ultimiId_;
  QHash<QString, bool> tabelleConId_;
  dialetto::Motore motore_ = dialetto::Motore::sqlite;
  bool inTransazione_ = false;
  bool transazioneFallita_ = false;
};

// A write transaction: it takes the write lock at once. conferma() commits
// only when every statement inside succeeded; otherwise, and when the object
// is destroyed unconfirmed, everything is rolled back.
class Transazione {
 public:
  explicit Transazione(AmbienteDati& ambiente);
  ~Transazione();
  Transazione(const Transazione&) = delete;
  Transazione& operator=(const Transazione&) = delete;

  bool attiva() const { return attiva_; }
  bool conferma();

 private:
  void annulla();
  AmbienteDati& ambiente_;
  bool attiva_ = false;
};

}  // namespace brivanto
