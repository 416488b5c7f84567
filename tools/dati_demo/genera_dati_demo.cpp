// Writes a demo data folder: genera_dati_demo <cartella> [--grande | --contratti N]
// (--contratti: N contracts of N / 4 collaborators, for a quick try).
#include <QCoreApplication>
#include <cstdio>

#include "dati_demo.h"

namespace {

// Reads the command line in one pass into a folder, a size flag and a contract count, checks them
// together, then hands folder and size to generaDatiDemo; the exit code is 0 on success or help,
// 64 for wrong usage and 1 when generation fails.
const char* const uso =
    "Uso: genera_dati_demo <cartella> [--grande | --contratti N]\n"
    "Crea nella cartella (che non deve contenere un database) i dati dimostrativi di un circolo;\n"
    "con --grande, un circolo più grande; con --contratti N, N contratti di N/4 collaboratori.\n"
    "--help mostra questo aiuto.\n";

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList cartelle;
  bool grande = false;
  int quanti = 0;
  const QStringList arg = app.arguments().mid(1);
  for (qsizetype i = 0; i < arg.size(); ++i) {
    const QString& a = arg[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(uso, stdout);
      return 0;
    }
    if (a == QLatin1String("--grande")) {
      grande = true;
    } else if (a == QLatin1String("--contratti")) {
      // Consumes the next argument whatever it is: a missing or non-numeric one, as in
      // "--contratti --grande", gives 0 and is refused below.
      quanti = i + 1 < arg.size() ? arg[++i].toInt() : 0;
      if (quanti < 4) {
        std::fprintf(stderr, "--contratti vuole un numero di almeno 4\n%s", uso);
        return 64;
      }
    } else if (a.startsWith(u'-')) {
      // A folder whose name begins with "-" is written "./-nome".
      std::fprintf(stderr, "Opzione sconosciuta: %s\n%s", qUtf8Printable(a), uso);
      return 64;
    } else {
      cartelle << a;
    }
  }
  // A count above 0 means --contratti was given, as smaller values have already returned; it
  // excludes --grande.
  if (cartelle.size() != 1 || (grande && quanti > 0)) {
    std::fputs(uso, stderr);
    return 64;
  }
  brivanto::demo::Dimensioni dimensioni = grande ? brivanto::demo::grande : brivanto::demo::piccola;
  // Integer division: 10 contracts give 2 collaborators, and the minimum of 4 still leaves one.
  if (quanti > 0) dimensioni = {quanti / 4, quanti};
  const brivanto::EsitoSemplice fatto = brivanto::demo::generaDatiDemo(cartelle.first(), dimensioni);
  if (fatto) return 0;
  std::fprintf(stderr, "Dati dimostrativi non creati: %s\n", qUtf8Printable(fatto.motivo()));
  return 1;
}
