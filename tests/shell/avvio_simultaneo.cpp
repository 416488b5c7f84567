// One start of the program on a data folder, as one PC, up to its database
// being ready for work (the connection, the updater's lock, the structure):
// exit 0 when it got there; 1 when the start stopped, which says why on the
// error output.
#include <QCoreApplication>

#include "avvio.h"
#include "contesto_di_prova.h"
#include "finestra_registrata.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 3) return 64;
  test::ContestoDiProva pc(arg[1], arg[2].toInt(), QStringLiteral("pc-") + arg[2], QDateTime::currentDateTime());
  StatoFinestraPrincipale stato;
  test::FinestraRegistrata finestra;
  Avvio avvio(pc.contesto(), stato, finestra);
  for (const Passo& passo : avvio.passiAvvio()) {
    if (!passo.esegui()) return 1;
    if (passo.nome == QLatin1String("Connessione al database")) return 0;
  }
  return 2;
}
