#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <initializer_list>

#include "risultato_sql.h"

namespace brivanto {

class AmbienteDati;

// Runs a statement with its bound values on a query.
bool esegui(QSqlQuery& query, const QString& sql, const QVariantList& valori);

// A named command of the data environment with one SQL text and one result
// set. Running it closes the previous result set first, so nested loops use
// different slots. Values always travel as bound parameters ("?").
class QuerySlot {
 public:
  QuerySlot(AmbienteDati& ambiente, QString nome);
  virtual ~QuerySlot() = default;
  QuerySlot(const QuerySlot&) = delete;
  QuerySlot& operator=(const QuerySlot&) = delete;

  // Runs the statement; false when the engine refused it (the error stays
  // in ultimoErrore() and the result set stays closed).
  virtual bool esegui(const QString& sql, const QVariantList& valori = {});
  // A statement of many rows whose text is not run again: it is not kept
  // prepared for the next run, and an insert's ids do not come back (they
  // would, one row at a time); righeModificate() counts the rows.
  bool eseguiUnaVolta(const QString& sql, const QVariantList& valori = {});

  const QString& nome() const { return nome_; }
  const QString& testo() const { return testo_; }
  RisultatoSQL& rs() { return rs_; }
  const QSqlError& ultimoErrore() const { return errore_; }
  // Rows the last INSERT, UPDATE or DELETE changed; -1 when it did not run.
  int righeModificate() const { return righeModificate_; }

 protected:
  AmbienteDati& ambiente_;

 private:
  QString nome_;
  QString testo_;
  RisultatoSQL rs_;
  // The columns of the last rows read, for the next statement with the same.
  std::shared_ptr<const RisultatoSQL::Colonne> colonneLette_;
  QSqlError errore_;
  int righeModificate_ = -1;
  bool unaVolta_ = false;
};

// The write slot: every INSERT, UPDATE and DELETE. It tells the user of a
// failure itself ("Codice errore: ...") and returns it to the caller too, so
// an operation never goes on as if the statement had succeeded; an open
// transaction is rolled back before the message. A denied permission on the
// database is then reported to the program's handler (AmbienteDati).
class SlotScrittura final : public QuerySlot {
 public:
  using QuerySlot::QuerySlot;
  bool esegui(const QString& sql, const QVariantList& valori = {}) override;
};

// The text of a fixed command written in lines, joined by CR LF.
QString testoComando(std::initializer_list<const char*> righe);

// A command with a fixed text, run with its parameters only.
class ComandoFisso {
 public:
  ComandoFisso(AmbienteDati& ambiente, QString nome, QString testo);
  bool esegui(const QVariantList& valori = {}) { return slot_.esegui(testo_, valori); }
  RisultatoSQL& rs() { return slot_.rs(); }
  const QString& testo() const { return testo_; }
  const QSqlError& ultimoErrore() const { return slot_.ultimoErrore(); }

 private:
  QuerySlot slot_;
  QString testo_;
};

}  // namespace brivanto
