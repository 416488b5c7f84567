// Writes a demo data folder: genera_dati_demo <cartella> [--grande]
#include <QCoreApplication>
#include <cstdio>

#include "dati_demo.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() < 2) {
    std::fprintf(stderr, "Uso: genera_dati_demo <cartella> [--grande]\n");
    return 64;
  }
  const auto dimensioni = arg.contains(QStringLiteral("--grande")) ? brivanto::demo::grande : brivanto::demo::piccola;
  const brivanto::EsitoSemplice fatto = brivanto::demo::generaDatiDemo(arg[1], dimensioni);
  if (fatto) return 0;
  std::fprintf(stderr, "Dati dimostrativi non creati: %s\n", qUtf8Printable(fatto.motivo()));
  return 1;
}
