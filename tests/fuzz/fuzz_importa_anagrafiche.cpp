// Fuzz target of the master-data import ("Importazione anagrafica"): the
// input is the .sql script the user chose, run on a database of the
// program's tables.
#include <QFile>
#include <cstdint>

#include "database_fuzz.h"
#include "importa_anagrafiche.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  static fuzz::DatabaseFuzz& database = fuzz::databaseFuzz();
  static const QString script = database.cartellaDati() + QStringLiteral("/anagrafiche.sql");
  {
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
    f.write(reinterpret_cast<const char*>(dati), qint64(dimensione));
  }
  database.nuovo();
  database.c.interazione.voci.clear();
  (void)brivanto::importaAnagrafiche(database.c.contesto(), script);
  return 0;
}
