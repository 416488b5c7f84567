// A second program validating Libro Unico pages of the same database, as
// another PC:
//
//   <data folder> <pc> <profile> <page ids…>   validates the pages one at a
//                                              time, each in its own
//                                              validation
#include <QCoreApplication>

#include "contesto_di_prova.h"
#include "lul_vidimazione.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() < 5) return 64;
  const qint32 pc = arg[2].toInt();
  test::ContestoDiProva c(arg[1], pc, QStringLiteral("PC%1").arg(pc), QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  const auto configurazione = configurazioneDatabase(arg[1]);
  if (!configurazione || !c.db.apri(*configurazione)) return 65;
  for (int i = 4; i < arg.size(); ++i)
    if (!vidimaPagineLUL(c.contesto(), arg[3].toLongLong(), {arg[i].toLongLong()})) return 66;
  return c.interazione.voci.isEmpty() ? 0 : 69;
}
