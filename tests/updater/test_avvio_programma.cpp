// The restart of the main program: a real program is started and not
// waited for; one that cannot start says why.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "avvio_programma.h"

namespace brivanto {
namespace {

void scrivi(const QString& percorso, const QByteArray& dati, bool eseguibile) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
  f.close();
  if (eseguibile) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

TEST(AvvioProgramma, UnProgrammaPartENonSiAspetta) {
  QTemporaryDir cartella;
  const QString segno = cartella.filePath(QStringLiteral("avviato"));
  // It waits a moment before leaving its mark: the start does not wait for it.
  scrivi(cartella.filePath(QStringLiteral("brivanto")),
         "#!/bin/sh\nsleep 1\npwd > '" + QFile::encodeName(segno) + "'\n", true);
  ASSERT_TRUE(avviaProgramma(cartella.filePath(QStringLiteral("brivanto"))));
  EXPECT_FALSE(QFile::exists(segno));
  for (int i = 0; i < 100 && QFile(segno).size() == 0; ++i) QThread::msleep(100);
  QFile f(segno);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "il programma non è partito";
  EXPECT_EQ(f.readAll().trimmed(), QFile::encodeName(QDir(cartella.path()).canonicalPath()))
      << "parte nella sua cartella";
}

TEST(AvvioProgramma, UnProgrammaCheNonParteDiceIlPerche) {
  QTemporaryDir cartella;
  scrivi(cartella.filePath(QStringLiteral("testo")), "non un programma", false);
  scrivi(cartella.filePath(QStringLiteral("guasto")), "\x7f" "ELF rotto", true);
  ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
  const struct {
    const char* nome;
    const char* motivo;
  } casi[] = {
      {"mancante", "non esiste"},
      {"testo", "non è un programma eseguibile"},
      {"cartella", "non è un programma eseguibile"},
      {"guasto", "il sistema non ha avviato il programma"},
  };
  for (const auto& c : casi) {
    const EsitoSemplice e = avviaProgramma(cartella.filePath(QLatin1String(c.nome)));
    EXPECT_FALSE(e) << c.nome;
    EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << e.motivo().toStdString();
    EXPECT_TRUE(e.motivo().contains(cartella.filePath(QLatin1String(c.nome)))) << c.nome;
  }
}

}  // namespace
}  // namespace brivanto
