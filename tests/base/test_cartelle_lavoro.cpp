/*
 * Checks the folder tree a session works in, the daily debug log, the opening of documents through
 * the shell, a timed wait and the search for template files. Files are made in temporary folders,
 * except one the template test puts beside the test program. Dates are passed in or come from a
 * fixed clock, and shell actions are recorded, so names, time stamps and opened addresses can be
 * compared exactly.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apri_con_shell.h"
#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "registri.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

// Makes an empty file, or empties one already there. The assertion sits in a void helper, so a
// failed open marks the test as failed but returns only from here: the caller goes on.
void tocca(const QString& percorso) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(CartelleLavoro, CreaLAlberoEEliminaLeTracceDiUnaSettimana) {
  QTemporaryDir radice;
  Sessione s;
  s.cartellaProgramma = radice.filePath("Brivanto");
  const QString logs = s.cartellaProgramma + "/logs";
  ASSERT_TRUE(QDir().mkpath(logs));
  // Seen from 15 December, the log of the 8th is seven days old and goes, while that of the 9th is
  // six days old and stays. A DEBUG name without a date and an old file with another prefix stay
  // too.
  for (const char* nome : {"DEBUG_2026-12-08_PC.log", "DEBUG_2026-12-01_PC.log", "DEBUG_2026-12-09_PC.log",
                           "DEBUG_2026-12-15_PC.log", "DEBUG_senza-data.log", "altro_2026-01-01.log"})
    tocca(logs + "/" + nome);
  ASSERT_TRUE(checkDIR(s, QDateTime(QDate(2026, 12, 15), QTime(9, 0)), true));
  EXPECT_EQ(QDir(logs).entryList(QDir::Files, QDir::Name),
            QStringList({"DEBUG_2026-12-09_PC.log", "DEBUG_2026-12-15_PC.log", "DEBUG_senza-data.log",
                         "altro_2026-01-01.log"}));
  // The test set only cartellaProgramma: the other paths are read after checkDIR has filled them
  // in the session.
  for (const QString& c : {s.cartellaProgramma + "/Bak", s.cartellaContratti, s.cartellaCompensi,
                           s.cartellaLibroUnico, s.cartellaF24, s.cartellaCU, s.cartellaExport + "/F24",
                           s.cartellaExport + "/CU", s.cartellaExport + "/BonificiSEPA/2026",
                           s.cartellaExport + "/G2-Zucchetti", s.cartellaReports})
    EXPECT_TRUE(esisteCartella(c)) << c.toStdString();
  EXPECT_EQ(s.cartellaReports, s.cartellaProgramma + "/BrivantoFILETEMP/Reports");
  EXPECT_EQ(s.cartellaContratti, s.cartellaProgramma + "/Documenti/contratti");
  // The log was listed above as kept, so this is false because the path is a file, not because
  // nothing is there.
  EXPECT_FALSE(esisteCartella(logs + "/DEBUG_2026-12-09_PC.log"));

  // The first start of a new year makes that year's folder.
  ASSERT_TRUE(checkDIR(s, QDateTime(QDate(2027, 1, 2), QTime(9, 0)), false));
  EXPECT_TRUE(esisteCartella(s.cartellaExport + "/BonificiSEPA/2027"));
}

TEST(CartelleLavoro, UnaCartellaCheNonSiCreaFermaConIlSuoNome) {
  QTemporaryDir radice;
  tocca(radice.filePath("file"));
  Sessione s;
  // A plain file stands where the program folder should be, so Bak cannot be made under it.
  s.cartellaProgramma = radice.filePath("file");
  const EsitoSemplice e = checkDIR(s, QDateTime::currentDateTime(), false);
  EXPECT_FALSE(e);
  EXPECT_EQ(e.motivo(), "Impossibile creare la cartella " + radice.filePath("file") +
                            "/Bak: nel percorso c'è un file dove serve una cartella.");
}

TEST(Traccia, UnaRigaPerChiamataNelFileDelGiornoEDelPC) {
  QTemporaryDir radice;
  Sessione s;
  s.cartellaProgramma = radice.path();
  test::OrologioFisso orologio(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  const Traccia traccia(s, orologio, " PC  della segreteria ");
  EXPECT_TRUE(traccia.scriviDebug("spento"));
  EXPECT_FALSE(QFile::exists(traccia.fileDelGiorno()));
  // Set after traccia was built and still obeyed, so the switch must be read from the session at
  // each call.
  s.debugAttivo = true;
  EXPECT_EQ(traccia.fileDelGiorno(), radice.path() + "/logs/DEBUG_2026-03-04_PCdellasegreteria.log");
  // The ends are trimmed and runs of spaces shrink, though not always to one: five become two, two
  // become one.
  EXPECT_TRUE(traccia.scriviDebug("  Connessione     al  database "));
  EXPECT_TRUE(traccia.scriviDebug(QString::fromUtf8("perché")));
  QFile f(traccia.fileDelGiorno());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray v = versioneProgramma().toLatin1();
  // The file is Latin-1, with é as the single byte E9, and its lines end in CR LF.
  EXPECT_EQ(f.readAll(), "04 03 2026 - 05:06:07 [" + v + "] Connessione  al database\r\n" +
                             "04 03 2026 - 05:06:07 [" + v + "] perch\xE9\r\n");
  const QString altro = radice.filePath("altro.log");
  EXPECT_TRUE(traccia.scriviDebug("x", altro));
  EXPECT_TRUE(QFile::exists(altro));
}

TEST(ApriConShell, DocumentiEPagineSiProgrammiNo) {
  QTemporaryDir radice;
  test::AzioniRegistrate azioni;
  const QString documento = radice.filePath("ricevuta.html");
  tocca(documento);
  EXPECT_TRUE(apriConShell("  " + documento + " ", azioni));
  EXPECT_TRUE(apriConShell(radice.path(), azioni));
  EXPECT_TRUE(apriConShell(" https://www.esempio.it/pagina?a=1 ", azioni));
  const QString programma = radice.filePath("programma");
  tocca(programma);
  // The name has no extension, so only the execute permission marks this file as a program.
  QFile(programma).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(apriConShell(programma, azioni));
  EXPECT_FALSE(apriConShell(QUrl::fromLocalFile(programma).toString(), azioni));
  EXPECT_FALSE(apriConShell("   ", azioni));
  EXPECT_EQ(azioni.eventi, QStringList({"apri " + QUrl::fromLocalFile(documento).toString(),
                                        "apri " + QUrl::fromLocalFile(radice.path()).toString(),
                                        "apri https://www.esempio.it/pagina?a=1"}));
}

// The wait lasts the seconds given, never less (a busy machine may make it
// last more).
TEST(AttendiSecondi, AspettaIlTempoDato) {
  QElapsedTimer t;
  t.start();
  attendiSecondi(1);
  EXPECT_GE(t.elapsed(), 1000);
}

// A shipped template is read from the data folder first, then from beside
// the program (where an update puts a newer one), then from the folder
// installed with the program.
TEST(CartelleModelli, DatiPoiAccantoAlProgrammaPoiInstallati) {
  QTemporaryDir dati, installati;
  // The process number keeps apart test programs running at once, since the folder beside the
  // program is shared by them.
  const QString nome = QStringLiteral("modello_prova_%1.dat").arg(QCoreApplication::applicationPid());
  const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
  const CartelleModelli modelli(dati.path(), installati.path());
  EXPECT_EQ(modelli.percorso(nome), QDir(dati.path()).filePath(nome)) << "none anywhere: where the user puts it";
  // Files are added from the last place searched to the first, so each step shows the new one
  // winning over those already there.
  tocca(QDir(installati.path()).filePath(nome));
  EXPECT_EQ(modelli.percorso(nome), QDir(installati.path()).filePath(nome));
  tocca(accanto);
  EXPECT_EQ(modelli.percorso(nome), accanto);
  tocca(QDir(dati.path()).filePath(nome));
  EXPECT_EQ(modelli.percorso(nome), QDir(dati.path()).filePath(nome));
  // No temporary folder cleans this one up.
  QFile::remove(accanto);
}
