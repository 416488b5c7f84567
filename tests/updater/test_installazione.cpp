/*
 * Checks that replacing program files can be confirmed, undone, or undone later by another
 * process. Each sostituisci puts a staged file in place and keeps the old one in the run's backup
 * folder, noting it in LIVEbak/giornale.txt. That journal exists only while the outcome is open:
 * conferma files it in the backup folder, annulla leaves it there as giornale.annullato, and
 * annullaInterrotta works from it alone when the run died.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "impianto_prova.h"
#include "installazione.h"

namespace brivanto::test {
namespace {

// A failed ASSERT returns from this helper only; the calling test goes on with the failure
// recorded. The data reaches the disk when f closes on return.
void scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << percorso.toStdString();
  f.write(dati);
}

// A program folder with an old program and tips file, and a release staged
// in TEMP: a new program, new tips and a new form page.
struct Cartelle {
  QTemporaryDir programma;
  // Built from programma, which must therefore stay declared first. The last part of the path is
  // the name that the journals below give in their cartella line.
  QString backup = programma.filePath(QStringLiteral("LIVEbak/20200305_101502"));
  QString temp = programma.filePath(QStringLiteral("TEMP"));

  Cartelle() {
    QDir().mkpath(backup);
    QDir().mkpath(temp);
    scrivi(programma.filePath(QStringLiteral("Brivanto")), "vecchio");
    scrivi(programma.filePath(QStringLiteral("TIPOFDAY.TXT")), "vecchi");
    // f24.dat is staged without an old counterpart, so it stands for a file the release adds:
    // undoing must delete it, not restore it.
    for (const char* nome : {"Brivanto", "TIPOFDAY.TXT", "f24.dat"})
      scrivi(QDir(temp).filePath(QLatin1String(nome)), QByteArray("nuovo ") + nome);
  }
  QMap<QString, QByteArray> installati() const { return fileInstallati(programma.path()); }
  QString giornale() const { return programma.filePath(QStringLiteral("LIVEbak/giornale.txt")); }
  // What installati() must equal after an undo. LIVEbak and TEMP still hold files at that point,
  // so fileInstallati has to leave them out.
  QMap<QString, QByteArray> vecchi() const {
    return {{QStringLiteral("Brivanto"), "vecchio"}, {QStringLiteral("TIPOFDAY.TXT"), "vecchi"}};
  }
};

TEST(Installazione, ConfermataLasciaINuoviFileEIVecchiNelBackup) {
  Cartelle c;
  Installazione i(c.programma.path(), c.backup);
  // The order of these names is also the order of the file lines expected in the journal.
  for (const char* nome : {"Brivanto", "TIPOFDAY.TXT", "f24.dat"})
    ASSERT_TRUE(i.sostituisci(QDir(c.temp).filePath(QLatin1String(nome)), QLatin1String(nome)));
  EXPECT_TRUE(QFile::exists(c.giornale()));
  ASSERT_TRUE(i.conferma());
  EXPECT_EQ(c.installati().value(QStringLiteral("f24.dat")), "nuovo f24.dat");
  EXPECT_EQ(c.installati().value(QStringLiteral("Brivanto")), "nuovo Brivanto");
  // In the journal, 1 marks a file that had an old version, now in the backup, and 0 one that had
  // none: f24.dat has a line but no copy.
  EXPECT_EQ(fileInstallati(c.backup),
            (QMap<QString, QByteArray>{{QStringLiteral("Brivanto"), "vecchio"},
                                       {QStringLiteral("TIPOFDAY.TXT"), "vecchi"},
                                       {QStringLiteral("giornale.txt"),
                                        "cartella 20200305_101502\nfile 1 Brivanto\nfile 1 TIPOFDAY.TXT\nfile 0 f24.dat\n"}}));
  EXPECT_FALSE(QFile::exists(c.giornale()));
  EXPECT_EQ(Installazione::annullaInterrotta(c.programma.path()).motivo(), QString());
  // Without an open journal the call succeeds with false: nothing was interrupted, and a confirmed
  // installation is left alone.
  EXPECT_FALSE(*Installazione::annullaInterrotta(c.programma.path()));
}

TEST(Installazione, AnnullataRimetteIVecchiFileETogliIlNuovo) {
  Cartelle c;
  Installazione i(c.programma.path(), c.backup);
  // TIPOFDAY.TXT is left out, so the undo must also keep a file the run never reached.
  for (const char* nome : {"Brivanto", "f24.dat"})
    ASSERT_TRUE(i.sostituisci(QDir(c.temp).filePath(QLatin1String(nome)), QLatin1String(nome)));
  ASSERT_TRUE(i.annulla());
  EXPECT_EQ(c.installati(), c.vecchi());
  EXPECT_FALSE(QFile::exists(c.giornale()));
  EXPECT_TRUE(QFile::exists(QDir(c.backup).filePath(QStringLiteral("giornale.annullato"))));
  EXPECT_FALSE(i.iniziata());
}

// The states a process that died may leave, each written as it would be:
// the journal names the file before it is touched.
TEST(Installazione, UnaCorsaInterrottaInQualunquePuntoTornaAllaVecchia) {
  const struct {
    const char* caso;
    // The journal exactly as found on disk; a last line without its newline is one the process did
    // not finish writing.
    QByteArray giornale;
    std::function<void(Cartelle&)> stato;
  } casi[] = {
      {"giornale senza riga completa", "cartella 2020", [](Cartelle&) {}},
      {"annotato, niente toccato", "cartella 20200305_101502\nfile 1 Brivanto\n", [](Cartelle&) {}},
      {"vecchio conservato, nuovo non ancora al suo posto", "cartella 20200305_101502\nfile 1 Brivanto\n",
       [](Cartelle& c) {
         // A hard link leaves the old program under both names at once, in place and in the
         // backup: the moment before the new one takes over.
         ASSERT_EQ(::link(QFile::encodeName(c.programma.filePath("Brivanto")).constData(),
                          QFile::encodeName(QDir(c.backup).filePath("Brivanto")).constData()),
                   0);
       }},
      {"copia di un altro disco a metà", "cartella 20200305_101502\nfile 1 Brivanto\n",
       [](Cartelle& c) { scrivi(QDir(c.backup).filePath("Brivanto.parziale"), "vec"); }},
      {"sostituito, e un file nuovo al suo posto", "cartella 20200305_101502\nfile 1 Brivanto\nfile 0 f24.dat\n",
       [](Cartelle& c) {
         // Both replacements done: the old Brivanto has to come back from the backup, and f24.dat
         // has to go, since its line says 0.
         QFile::rename(c.programma.filePath("Brivanto"), QDir(c.backup).filePath("Brivanto"));
         QFile::rename(QDir(c.temp).filePath("Brivanto"), c.programma.filePath("Brivanto"));
         QFile::rename(QDir(c.temp).filePath("f24.dat"), c.programma.filePath("f24.dat"));
       }},
      {"riga del file nuovo a metà", "cartella 20200305_101502\nfile 1 Brivanto\nfile 0 f2",
       [](Cartelle& c) {
         // Only Brivanto was replaced. The cut line "file 0 f2" means f24.dat was not touched yet,
         // so it must not stop the undo of the complete line before it.
         QFile::rename(c.programma.filePath("Brivanto"), QDir(c.backup).filePath("Brivanto"));
         QFile::rename(QDir(c.temp).filePath("Brivanto"), c.programma.filePath("Brivanto"));
       }},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.caso);
    // New folders for each case, because both the prepared state and the undo move files around.
    Cartelle c;
    caso.stato(c);
    scrivi(c.giornale(), caso.giornale);
    // Static, and given only the program folder: the object that began the replacement is gone
    // with its process.
    const Esito<bool> annullata = Installazione::annullaInterrotta(c.programma.path());
    ASSERT_TRUE(annullata) << annullata.motivo().toStdString();
    // True even for the first case, where the journal has no complete line and no file to put
    // back: an open journal was found and closed.
    EXPECT_TRUE(*annullata);
    EXPECT_EQ(c.installati(), c.vecchi());
    EXPECT_FALSE(QFile::exists(c.giornale()));
  }
}

}  // namespace
}  // namespace brivanto::test
