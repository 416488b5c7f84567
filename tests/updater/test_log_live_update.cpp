/*
 * Runs the update log twice against one file under a fixed clock and compares the raw text, so a
 * second run on the same day must append, not overwrite.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "log_live_update.h"
#include "registri.h"

namespace brivanto::test {
namespace {

QString leggi(const QString& percorso) {
  QFile f(percorso);
  // Opened without the Text flag, so the \r\n endings reach the comparison unchanged.
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

TEST(LogLiveUpdate, DueEsecuzioniDelGiornoScrivonoInCodaAlloStessoFile) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("brivanto_UFFICIO2_2020-03-05.log"));
  OrologioFisso orologio(QDateTime(QDate(2020, 3, 5), QTime(9, 4, 7)));
  for (int run = 0; run < 2; ++run) {
    LogLiveUpdate log(orologio);
    log.annotaLOG(QStringLiteral("prima di aprire: perso"));
    ASSERT_TRUE(log.apri(file));
    log.annotaLOG(QStringLiteral("  [START]  "));
    // An empty text still writes a line: timestamp, two spaces, line end.
    log.annotaLOG({});
  }
  EXPECT_EQ(leggi(file), QStringLiteral("05 03 2020 - 09:04:07  [START]\r\n05 03 2020 - 09:04:07  \r\n"
                                        "05 03 2020 - 09:04:07  [START]\r\n05 03 2020 - 09:04:07  \r\n"));
}

}  // namespace
}  // namespace brivanto::test
