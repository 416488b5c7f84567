/*
 * Checks the serial number a workstation gets from its identity, a text of hexadecimal digits: the
 * conversion itself, where the identity is looked up, and how one is kept in a data folder. Most
 * cases use temporary folders passed in as the root or as the data folder, so they control what is
 * found there. Those on "/" and on the computer's name use the machine that runs them, so they
 * check limits and agreement between calls, not fixed values.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "postazione.h"

using namespace brivanto;

TEST(Postazione, SerialeDaIdentitaPositivoSenzaTraboccare) {
  struct Caso {
    const char* identita;
    qint32 atteso;
  };
  // The first row sets a different bit in each group of eight digits, 1, 2, 4 and 8, so 15 comes
  // out only if all four groups count; it also ends in a newline, as the files do. In the third,
  // fffffffe reads as -2 and gives 2.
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

// A failed ASSERT here leaves only this helper, and the calling test goes on. The file closes when
// f goes out of scope, so its content is on disk before the caller reads it.
void scriviIdentita(const QTemporaryDir& radice, const QString& file, const QByteArray& identita) {
  ASSERT_TRUE(QDir(radice.path()).mkpath(QFileInfo(file).path()));
  QFile f(radice.filePath(file));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(identita + "\n");
}

}  // namespace

// The order of the writes matters: the D-Bus file is read while it is alone (0000000a gives 10),
// then etc/machine-id joins it and must win (0000000b gives 11).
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

// The identity kept in the data folder: made once, then read back; made
// again when the file holds none; a folder that cannot take it says why.
TEST(Postazione, IdentitaConservataNellaCartellaDeiDati) {
  QTemporaryDir cartella;
  const auto prima = identitaConservata(cartella.path());
  ASSERT_TRUE(prima) << prima.motivo().toStdString();
  EXPECT_TRUE(prima->nuova);
  EXPECT_EQ(prima->file, cartella.filePath("postazione.id"));
  QFile file(prima->file);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray cifre = file.readAll();
  file.close();
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\n$").match(QString::fromLatin1(cifre)).hasMatch()) << cifre.data();
  EXPECT_EQ(prima->seriale, serialeDaIdentita(cifre));
  // Zero is what a text with no identity gives in the table above, so a fresh identity must be
  // above it.
  EXPECT_GT(prima->seriale, 0);

  const auto dopo = identitaConservata(cartella.path());
  ASSERT_TRUE(dopo);
  EXPECT_FALSE(dopo->nuova);
  EXPECT_EQ(dopo->seriale, prima->seriale);

  // Another data folder, another PC.
  QTemporaryDir altra;
  EXPECT_NE(identitaConservata(altra.path())->seriale, prima->seriale);

  // WriteOnly truncates the file, so nothing of the earlier identity remains beside the bad text.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("guasto\n");
  file.close();
  const auto rifatta = identitaConservata(cartella.path());
  ASSERT_TRUE(rifatta);
  EXPECT_TRUE(rifatta->nuova);
  EXPECT_GT(rifatta->seriale, 0);

  // The folder "manca" was never created, so the write fails whatever permissions the user running
  // the test has.
  const auto impossibile = identitaConservata(cartella.filePath("manca"));
  EXPECT_FALSE(impossibile);
  EXPECT_TRUE(impossibile.motivo().startsWith("Impossibile scrivere l'identità della postazione nel file " +
                                              cartella.filePath("manca/postazione.id")))
      << impossibile.motivo().toStdString();
}
