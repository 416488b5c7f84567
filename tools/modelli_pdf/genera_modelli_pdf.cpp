// Writes the page templates the program ships into a folder:
//   genera_modelli_pdf <cartella>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "modelli_pdf.h"

// Creates the folder given as the one argument, missing parents included, then has the templates
// written into it; returns 2 for a wrong argument count, 1 when the folder or a template fails,
// with a message on stderr.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList argomenti = app.arguments();
  if (argomenti.size() != 2) {
    std::fprintf(stderr, "uso: genera_modelli_pdf <cartella>\n");
    return 2;
  }
  if (!QDir().mkpath(argomenti[1])) {
    std::fprintf(stderr, "impossibile creare %s\n", qPrintable(argomenti[1]));
    return 1;
  }
  const QString errore = brivanto::modelli::scriviModelli(argomenti[1]);
  if (!errore.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(errore));
    return 1;
  }
  return 0;
}
