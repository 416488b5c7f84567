// Writes a demo data folder: genera_dati_demo <cartella> [--grande]
#include <QCoreApplication>
#include <cstdio>

#include "dati_demo.h"

namespace {

const char* const uso =
    "Uso: genera_dati_demo <cartella> [--grande]\n"
    "Crea nella cartella (che non deve contenere un database) i dati dimostrativi di un circolo;\n"
    "con --grande, un circolo più grande. --help mostra questo aiuto.\n";

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList cartelle;
  bool grande = false;
  for (const QString& a : app.arguments().mid(1)) {
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(uso, stdout);
      return 0;
    }
    if (a == QLatin1String("--grande")) {
      grande = true;
    } else if (a.startsWith(u'-')) {
      // A folder whose name begins with "-" is written "./-nome".
      std::fprintf(stderr, "Opzione sconosciuta: %s\n%s", qUtf8Printable(a), uso);
      return 64;
    } else {
      cartelle << a;
    }
  }
  if (cartelle.size() != 1) {
    std::fputs(uso, stderr);
    return 64;
  }
  const auto dimensioni = grande ? brivanto::demo::grande : brivanto::demo::piccola;
  const brivanto::EsitoSemplice fatto = brivanto::demo::generaDatiDemo(cartelle.first(), dimensioni);
  if (fatto) return 0;
  std::fprintf(stderr, "Dati dimostrativi non creati: %s\n", qUtf8Printable(fatto.motivo()));
  return 1;
}
