#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "archivio_zip_libzip.h"
#include "limite_grandezza_file.h"

using namespace brivanto;

// A destination that cannot be written is told with its path and the
// reason in Italian, and nothing is left in its place.
TEST(ArchivioZipLibzip, UnaDestinazioneRifiutataDiceIlMotivoInItaliano) {
  QTemporaryDir cartella;
  const QString dati = cartella.filePath("dati.bin");
  {
    QFile f(dati);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray(20000, 'x')) == 20000);
  }
  const QString archivio = cartella.filePath("copia.zip");
  ArchivioZipLibzip zip;
  ASSERT_TRUE(zip.crea(archivio, dati, "dati.bin"));

  const QString sottoUnFile = dati + "/uscita.bin";
  EXPECT_EQ(zip.estrai(archivio, "dati.bin", sottoUnFile).motivo(),
            "Archivio " + archivio + ": " + sottoUnFile + ": nel percorso c'è un file dove serve una cartella");

  const QString troppoGrande = cartella.filePath("uscita.bin");
  EsitoSemplice estratto = riuscito();
  {
    test::LimiteGrandezzaFile limite(1000);
    estratto = zip.estrai(archivio, "dati.bin", troppoGrande);
  }
  EXPECT_EQ(estratto.motivo(),
            "Archivio " + archivio + ": " + troppoGrande + ": il file supera la grandezza che il disco consente");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), (QStringList{"copia.zip", "dati.bin"}));
}
