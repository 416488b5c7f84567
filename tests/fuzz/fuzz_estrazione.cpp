// Fuzz target of the updater's unpacking of a release package: the input is
// the zip archive, listed and unpacked through libzip into a folder made
// anew, as the update run does, with the names a manifest lists.
#include <QDir>
#include <QFile>
#include <cstdint>

#include "archivio_zip_libzip.h"
#include "cartella_fuzz.h"
#include "estrazione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  static const QString base = QString::fromStdString(fuzz::cartella());
  static const QString archivio = base + QStringLiteral("/EXE.ZIP");
  static const QStringList ammessi{QStringLiteral("Brivanto"), QStringLiteral("ZEMOliveUpdate"),
                                   QStringLiteral("TIPOFDAY.TXT"), QStringLiteral("cu2020.dat"),
                                   QStringLiteral("updACCESS.txt"), QStringLiteral("SQL_COMUNI_ISTAT.sql")};
  {
    QFile f(archivio);
    if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
    f.write(reinterpret_cast<const char*>(dati), qint64(dimensione));
  }
  brivanto::ArchivioZipLibzip zip;
  (void)zip.elenca(archivio);
  (void)zip.verifica(archivio);
  // A small limit: what it writes stays small whatever the entries claim.
  (void)brivanto::estraiPacchetto(zip, archivio, base + QStringLiteral("/TEMP"), ammessi, 4 << 20);
  return 0;
}
