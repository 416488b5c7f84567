// An update killed at each of its steps leaves, once the updater starts
// again, the old installation or the new one: never a mix of the two, and
// a database that opens whole, at its old version or at the new one.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include "impianto_prova.h"

namespace brivanto::test {
namespace {

// The update run in a process of its own, killed right after the log line
// `riga`; its exit code (9 when it was killed there).
int interrotto(ImpiantoProva& p, const QString& riga) {
  QProcess processo;
  QEventLoop attesa;
  QObject::connect(&processo, &QProcess::finished, &attesa, &QEventLoop::quit);
  QTimer::singleShot(60'000, &attesa, &QEventLoop::quit);
  processo.start(QStringLiteral(AGGIORNATORE_DI_PROVA), {p.cartellaProgramma(), p.dati.path(), riga});
  // The server answers in this process's event loop.
  attesa.exec();
  if (processo.state() != QProcess::NotRunning) {
    processo.kill();
    processo.waitForFinished();
    ADD_FAILURE() << "l'aggiornatore non è terminato";
  }
  return processo.exitCode();
}

TEST(Interruzione, AdOgniPassoRestaLaVecchiaInstallazioneOLaNuova) {
  const struct {
    const char* riga;
    bool nuova;     // the new installation stays
    bool database;  // the database stays at the new version
    bool giornale;  // files were replaced, to be put back at the next start
  } passi[] = {
      {"Creata copia di backup", false, false, false},            // the database is backed up
      {"Struttura del database allineata", false, false, false},  // its transaction open
      {"ARC aggiornato", false, false, false},                    // the script has run, uncommitted
      {"Installato brivanto", false, false, true},                // the first file is replaced
      {"Installato TIPOFDAY.TXT", false, false, true},
      {"EXE aggiornato", false, false, true},                     // every file is replaced, the journal still open
      {"Database aggiornato", false, true, true},                 // committed; the files go back
      {"Database compattato", true, true, false},                 // the installation is confirmed
      {"Restart applicazione", true, true, false},
  };
  for (const auto& passo : passi) {
    SCOPED_TRACE(passo.riga);
    ImpiantoProva p;
    p.conScript();
    const QString riga = QLatin1String(passo.riga);
    if (riga == QLatin1String("Database compattato") && provaSuPostgreSQL()) continue;  // a server is not compacted
    ASSERT_EQ(interrotto(p, riga), 9);
    const StatoDatabase db = p.statoDatabase();
    EXPECT_EQ(db.integrita, QStringLiteral("ok"));
    EXPECT_EQ(db.versione, passo.database ? QStringLiteral("9.00.000") : QStringLiteral("3.00.000"));
    // A mix of the two only with the journal that undoes it.
    const auto installata = fileInstallati(p.cartellaProgramma());
    EXPECT_TRUE(installata == installazioneVecchia() || installata == installazioneNuova(p.rilascio) ||
                QFile::exists(p.cartellaProgramma() + QStringLiteral("/LIVEbak/giornale.txt")));

    // The next start puts the old installation back where the run had not
    // ended, and leaves a confirmed one alone.
    const std::unique_ptr<LiveUpdate> successivo = p.aggiornatore();
    ASSERT_TRUE(successivo->avvia());
    EXPECT_EQ(fileInstallati(p.cartellaProgramma()), passo.nuova ? installazioneNuova(p.rilascio) : installazioneVecchia());
    EXPECT_FALSE(QFile::exists(p.cartellaProgramma() + QStringLiteral("/LIVEbak/giornale.txt")));
    const bool annunciato = !p.interazione.voci.isEmpty() &&
                            p.interazione.voci.last().testo.startsWith(QStringLiteral("Un aggiornamento precedente"));
    EXPECT_EQ(annunciato, passo.giornale);

    // And the update then runs to its end.
    EXPECT_EQ(successivo->CmdAGGIORNA_Click(), 0);
    EXPECT_EQ(fileInstallati(p.cartellaProgramma()), installazioneNuova(p.rilascio));
    EXPECT_EQ(p.statoDatabase().versione, QStringLiteral("9.00.000"));
  }
}

}  // namespace
}  // namespace brivanto::test
