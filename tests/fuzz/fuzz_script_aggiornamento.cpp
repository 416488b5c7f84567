// Fuzz target of the upgrade script of a release: the input is the script
// (updACCESS.txt), then after a line "%%SQL_DATI%%" the file SQL_DATI.sql it
// may load, both in Windows-1252, run on a database of the program's
// tables at version 3.03.076, as the update run does.
#include <QDir>
#include <QFile>
#include <cstdint>

#include "database_fuzz.h"
#include "finestra_live_update.h"
#include "log_live_update.h"
#include "script_aggiornamento.h"

namespace {

class FinestraMuta final : public brivanto::FinestraLiveUpdate {
 public:
  void mostraPasso(brivanto::PassoLiveUpdate, const brivanto::EtichettaPasso&) override {}
  void mostraAvanzamento(int) override {}
  void mostraContatore(const QString&) override {}
  void mostraDidascalia(const QString&) override {}
  void cursoreAttesa(bool) override {}
  void pausa(int) override {}
  void segnaleAcustico() override {}
  void cedi() override {}
};

void scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
  f.write(dati);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  using namespace brivanto;
  static fuzz::DatabaseFuzz& database = fuzz::databaseFuzz();
  static FinestraMuta finestra;
  static LogLiveUpdate log(database.c.orologio);
  static const QString staging = database.cartellaDati() + QStringLiteral("/TEMP");
  QDir().mkpath(staging);
  const QByteArray ingresso(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
  static const QByteArray separatore("\n%%SQL_DATI%%\n");
  const qsizetype taglio = ingresso.indexOf(separatore);
  scrivi(staging + QStringLiteral("/updACCESS.txt"), taglio < 0 ? ingresso : ingresso.left(taglio));
  if (taglio >= 0)
    scrivi(staging + QStringLiteral("/SQL_DATI.sql"), ingresso.mid(taglio + separatore.size()));
  else
    QFile::remove(staging + QStringLiteral("/SQL_DATI.sql"));
  AmbienteDati& db = database.nuovo();
  Transazione t(db);
  if (!t.attiva()) __builtin_trap();
  // A refusal quotes the script only in part, however long its lines.
  const EsitoSemplice fatto = ScriptAggiornamento(db, staging, finestra, log).esegui(QStringLiteral("3.03.076"));
  if (!fatto && fatto.motivo().size() > 1000) __builtin_trap();
  return 0;
}
