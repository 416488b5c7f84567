#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "postazione.h"

using namespace brivanto;

TEST(Postazione, SerialeDaIdentitaPositivoSenzaTraboccare) {
  struct Caso {
    const char* identita;
    qint32 atteso;
  };
  const Caso casi[] = {
      {"00000001000000020000000400000008\n", 15},
      {"7fffffff000000000000000000000000", 2147483647},
      // Above 2147483647 the number reads negative and is made positive.
      {"fffffffe000000000000000000000000", 2},
      {"80000001000000000000000000000000", 2147483647},
      // The smallest Long has no positive twin.
      {"80000000000000000000000000000000", 2147483647},
      {"", 0},
      {"non esadecimale non esadecimale", 0},
      {"00000000000000000000000000000000", 0},
  };
  for (const Caso& c : casi) EXPECT_EQ(serialeDaIdentita(c.identita), c.atteso) << c.identita;
}

namespace {

void scriviIdentita(const QTemporaryDir& radice, const QString& file, const QByteArray& identita) {
  ASSERT_TRUE(QDir(radice.path()).mkpath(QFileInfo(file).path()));
  QFile f(radice.filePath(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(identita + "\n");
}

}  // namespace

TEST(Postazione, SerialeVolumeLeggeLIdentitaSottoLaRadiceOPoiQuellaDelSistema) {
  QTemporaryDir radice;
  scriviIdentita(radice, "var/lib/dbus/machine-id", "0000000a000000000000000000000000");
  EXPECT_EQ(serialeVolume(radice.path()), 10);
  scriviIdentita(radice, "etc/machine-id", "0000000b000000000000000000000000");
  EXPECT_EQ(serialeVolume(radice.path()), 11);

  QTemporaryDir vuota;
  EXPECT_EQ(serialeVolume(vuota.path()), serialeVolume("/"));
  EXPECT_EQ(serialeVolume("/"), PostazioneDiSistema().serialeVolume());
  EXPECT_GE(serialeVolume("/"), 0);
}

TEST(Postazione, NomeComputerAlPiu31Caratteri) {
  EXPECT_FALSE(nomeComputer().isEmpty());
  EXPECT_LE(nomeComputer().size(), 31);
}
