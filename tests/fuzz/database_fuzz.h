// The database of a fuzz target that writes: one made with the program's
// tables once, before the first input (its making is no input's time), then
// a fresh copy of it for every input, so no input leaves anything for the
// next. Nothing it runs can reach another file: attaching databases
// (ATTACH, VACUUM INTO) is refused by the engine's limits.
#pragma once

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <cstdio>
#include <cstdlib>

#include "cartella_fuzz.h"
#include "contesto_di_prova.h"

namespace fuzz {

class DatabaseFuzz {
 public:
  DatabaseFuzz()
      : cartella_(QString::fromStdString(cartella())),
        c(cartella_, 1, QStringLiteral("PC"), QDateTime(QDate(2026, 3, 10), QTime(9, 0))) {
    c.sessione.cartellaProgramma = cartella_;
    if (const brivanto::EsitoSemplice aperto = c.db.apri(modello()); !aperto) ferma(aperto.motivo());
    if (const brivanto::EsitoSemplice schema = brivanto::preparaSchema(c.db, brivanto::versioneProgramma()); !schema)
      ferma(schema.motivo());
    c.db.chiudi();
  }

  // A fresh copy of the database, open.
  brivanto::AmbienteDati& nuovo() {
    c.db.chiudi();
    QFile::remove(copia());
    if (!QFile::copy(modello(), copia())) ferma(QStringLiteral("copia del database non riuscita"));
    if (const brivanto::EsitoSemplice aperto = c.db.apri(copia()); !aperto) ferma(aperto.motivo());
    auto* gestore = *static_cast<sqlite3* const*>(c.db.connessione().driver()->handle().data());
    sqlite3_limit(gestore, SQLITE_LIMIT_ATTACHED, 0);
    return c.db;
  }
  const QString& cartellaDati() const { return cartella_; }

 private:
  [[noreturn]] static void ferma(const QString& motivo) {
    std::fprintf(stderr, "database del fuzz target: %s\n", qPrintable(motivo));
    std::abort();
  }
  QString modello() const { return cartella_ + QStringLiteral("/modello.db"); }
  QString copia() const { return cartella_ + QStringLiteral("/dbApp.db"); }

  QString cartella_;

 public:
  brivanto::test::ContestoDiProva c;
};

// The target's one database, made on the first call.
inline DatabaseFuzz& databaseFuzz() {
  static DatabaseFuzz database;
  return database;
}

}  // namespace fuzz

// Qt's SQL drivers are plugins: they need the application object. The
// database is made here, before libFuzzer times the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  fuzz::databaseFuzz();
  return 0;
}
