// Writes a demo data folder: genera_dati_demo <cartella> [--grande | --contratti N]
// (--contratti: N contracts of N / 4 collaborators, for a quick try).
#include <QCoreApplication>
#include <cstdio>

#include "dati_demo.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  const qsizetype contratti = arg.indexOf(QStringLiteral("--contratti"));
  const int quanti = contratti > 0 && contratti + 1 < arg.size() ? arg[contratti + 1].toInt() : 0;
  if (arg.size() < 2 || (contratti > 0 && quanti < 4)) {
    std::fprintf(stderr, "Uso: genera_dati_demo <cartella> [--grande | --contratti N]\n");
    return 64;
  }
  brivanto::demo::Dimensioni dimensioni =
      arg.contains(QStringLiteral("--grande")) ? brivanto::demo::grande : brivanto::demo::piccola;
  if (quanti > 0) dimensioni = {quanti / 4, quanti};
  const brivanto::EsitoSemplice fatto = brivanto::demo::generaDatiDemo(arg[1], dimensioni);
  if (fatto) return 0;
  std::fprintf(stderr, "Dati dimostrativi non creati: %s\n", qUtf8Printable(fatto.motivo()));
  return 1;
}
