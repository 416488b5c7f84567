/*
 * Checks BloccoFile, the lock on a file that programs share and the updater wants alone, each test
 * in a temporary folder of its own except the last, which needs a path that cannot work. prendi
 * has three outcomes: taken, held by others, or an error with its reason. The star reads the first
 * two as true and false; the Esito itself is false only for an error.
 */
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "blocco_file.h"
#include "cartella_sola_lettura.h"

namespace brivanto {
namespace {

using Modo = BloccoFile::Modo;

// The three objects live in one process and must still exclude each other, which a lock owned by
// the process, such as the classic fcntl one, would not do.
TEST(BloccoFile, CondivisoTraIProgrammiEsclusivoPerLAggiornatore) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("dbApp.ldb"));
  BloccoFile primo(file), secondo(file), aggiornatore(file);
  EXPECT_TRUE(*primo.prendi(Modo::condiviso));
  EXPECT_TRUE(*secondo.prendi(Modo::condiviso));
  EXPECT_FALSE(*aggiornatore.prendi(Modo::esclusivo));
  EXPECT_FALSE(aggiornatore.preso());
  primo.rilascia();
  // One shared holder of the two is left, and that is enough to refuse the exclusive lock.
  EXPECT_FALSE(*aggiornatore.prendi(Modo::esclusivo));
  secondo.rilascia();
  EXPECT_TRUE(*aggiornatore.prendi(Modo::esclusivo));
  EXPECT_FALSE(*primo.prendi(Modo::condiviso));
}

TEST(BloccoFile, UnFileRimastoNonBloccaNulla) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("dbApp.ldb"));
  {
    // No rilascia here: the end of the scope must free the lock by itself.
    BloccoFile programma(file);
    ASSERT_TRUE(*programma.prendi(Modo::condiviso));
  }
  // Without the file still there, the next check would not show that a leftover is harmless.
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_TRUE(*BloccoFile(file).prendi(Modo::esclusivo));
}

// Seen from another process, with util-linux's flock.
TEST(BloccoFile, GliAltriProcessiLoVedono) {
  const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
  if (flock.isEmpty()) GTEST_SKIP() << "flock non installato";
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("dbApp.ldb"));
  BloccoFile programma(file);
  ASSERT_TRUE(*programma.prendi(Modo::condiviso));
  // With -n flock gives up at once instead of waiting. It runs "true" once it has the lock, so 0
  // means taken and 1, its default code for a conflict, means refused.
  const auto prova = [&](const char* modo) {
    return QProcess::execute(flock, {QStringLiteral("-n"), QLatin1String(modo), file, QStringLiteral("true")});
  };
  EXPECT_EQ(prova("-s"), 0);
  EXPECT_EQ(prova("-x"), 1);
}

// A lock file another user of the PC made, which this one may only read.
TEST(BloccoFile, BastaPoterLeggereIlFile) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("dbApp.ldb"));
  {
    QFile altro(file);
    ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
  }
  // Done after the file is created and closed, since it takes away the right to write to it.
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  test::CartellaSolaLettura sola(cartella.path());
  EXPECT_TRUE(*BloccoFile(file).prendi(Modo::esclusivo));
}

// Brivanto starts the updater while it still holds its lock.
TEST(BloccoFile, IProgrammiAvviatiDaChiLoTieneNonLEreditano) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("dbApp.ldb"));
  BloccoFile programma(file);
  ASSERT_TRUE(*programma.prendi(Modo::condiviso));
  QProcess figlio;
  figlio.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(figlio.waitForStarted());
  // The child sleeps for 30 seconds and so outlives this release. Had it inherited the open file,
  // the lock would live on in it and the exclusive one below would be refused.
  programma.rilascia();
  EXPECT_TRUE(*BloccoFile(file).prendi(Modo::esclusivo));
  figlio.kill();
  figlio.waitForFinished();
}

TEST(BloccoFile, UnPercorsoInutilizzabileDiceIlPerche) {
  // No folder can be created under /proc, even by root, so the path fails whoever runs the test.
  const Esito<bool> preso = BloccoFile(QStringLiteral("/proc/brivanto/dbApp.ldb")).prendi(Modo::esclusivo);
  ASSERT_FALSE(preso);
  // Only the beginning is compared, because the system's own words for the error follow it.
  EXPECT_TRUE(preso.motivo().startsWith(QStringLiteral("Impossibile usare il file /proc/brivanto/dbApp.ldb: ")));
}

}  // namespace
}  // namespace brivanto
