// A second program importing from SportRick into the same database:
//   importatore_sportrick <cartella dati> <indirizzo servizio>
// It fetches the headings and imports every one it is offered; its exit
// code is 0 when nothing failed, and it prints the centres it created.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "configurazione_database.h"
#include "contesto_di_prova.h"
#include "sr_intestazioni.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 3) return 64;
  QTemporaryDir traccia;
  test::ContestoDiProva c(traccia.path(), 2, QStringLiteral("PC2"), QDateTime::currentDateTime());
  const auto configurazione = configurazioneDatabase(arg[1]);
  if (!configurazione || !c.db.apri(*configurazione)) return 65;
  c.impostazioni.opzSRConn = arg[2];
  IntestazioniSportRick intestazioni(c.contesto());
  if (!intestazioni.recupera()) return 66;
  std::printf("%d\n", intestazioni.importa());
  return 0;
}
