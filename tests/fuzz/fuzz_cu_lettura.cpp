// Fuzz target of the reader of CU telematic files: the input is the file,
// read into a supply that already holds an agent and a recipient.
#include <QFile>
#include <cstdint>

#include "cartella_fuzz.h"
#include "cu_kscu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  static const QString percorso = QString::fromStdString(fuzz::cartella()) + QStringLiteral("/cu.tel");
  {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
    f.write(reinterpret_cast<const char*>(dati), qint64(dimensione));
  }
  brivanto::ksCU cu;
  (void)cu.ImportTelematico(percorso);
  return 0;
}
