#pragma once

#include <QString>
#include <memory>

#include "esito.h"

namespace brivanto {

class AmbienteDati;
class FinestraLiveUpdate;
class LogLiveUpdate;
class Transazione;

// The version a database without a row in `ver` counts as.
inline const QString versioneIniziale = QStringLiteral("1.0.000");

// The database step of an update (the ARC package), in one write
// transaction: the structure aligned with the schema the program is built
// with (the same code the program runs at its start), the row of `ver`
// made sure of, and the upgrade script of the unpacked package run from
// the database's version on. The transaction stays open until conferma(),
// which the update calls once the program files are in place too: a step
// that fails, an update that fails later or a process that dies leaves the
// database as it was, the version included.
class AggiornamentoDatabase {
 public:
  AggiornamentoDatabase(AmbienteDati& db, FinestraLiveUpdate& finestra, LogLiveUpdate& log);
  ~AggiornamentoDatabase();
  AggiornamentoDatabase(const AggiornamentoDatabase&) = delete;
  AggiornamentoDatabase& operator=(const AggiornamentoDatabase&) = delete;

  // `cartella`: the unpacked package. The reason of the first failure, with
  // everything already rolled back.
  EsitoSemplice aggiornaDatabase(const QString& cartella);
  // Commits what aggiornaDatabase() did.
  EsitoSemplice conferma();

 private:
  EsitoSemplice esegui(const QString& cartella);
  Esito<QString> versioneDatabase();

  AmbienteDati& db_;
  FinestraLiveUpdate& finestra_;
  LogLiveUpdate& log_;
  std::unique_ptr<Transazione> transazione_;
};

}  // namespace brivanto
