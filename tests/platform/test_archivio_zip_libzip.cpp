#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archivio_verificato.h"
#include "archivio_zip_libzip.h"
#include "file_in_sostituzione.h"
#include "limite_grandezza_file.h"

using namespace brivanto;

namespace {

// Writes `mega` megabytes that do not compress into `file`.
bool scriviCasuali(const QString& file, int mega) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  std::uint64_t x = 88172645463325252ull;
  QByteArray blocco(1024 * 1024, '\0');
  for (int i = 0; i < mega; ++i) {
    for (qsizetype j = 0; j < blocco.size(); j += 8) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      std::memcpy(blocco.data() + j, &x, 8);
    }
    if (f.write(blocco) != blocco.size()) return false;
  }
  return true;
}

// The peak resident memory, in kB, of a child process that packs `file`
// into `archivio`; -1 when it could not.
long piccoDiUnArchivio(const QString& file, const QString& archivio) {
  const pid_t figlio = ::fork();
  if (figlio == 0) {
    ArchivioZipLibzip zip;
    FileInSostituzione nuovo(archivio);
    ::_exit(zip.crea(nuovo, file, "dati.bin") && nuovo.sostituisci() ? 0 : 1);
  }
  int stato = 0;
  rusage uso{};
  if (figlio < 0 || ::wait4(figlio, &stato, 0, &uso) != figlio || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
    return -1;
  return uso.ru_maxrss;
}

}  // namespace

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
  {
    FileInSostituzione nuovo(archivio);
    ASSERT_TRUE(zip.crea(nuovo, dati, "dati.bin"));
    ASSERT_TRUE(nuovo.sostituisci());
  }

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

  // The same of an archive the disk takes no more than 1000 bytes of.
  QTemporaryDir altra;
  const QString casuali = altra.filePath("casuali.bin"), pieno = altra.filePath("pieno.zip");
  ASSERT_TRUE(scriviCasuali(casuali, 1));
  {
    FileInSostituzione nuovo(pieno);
    test::LimiteGrandezzaFile limite(1000);
    EXPECT_EQ(zip.crea(nuovo, casuali, "casuali.bin").motivo(),
              pieno + ": il file supera la grandezza che il disco consente");
  }
  EXPECT_EQ(QDir(altra.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"casuali.bin"});
}

// A backup made private stays private: every file in the folder that holds
// it, while it is written and after its writer is killed half way, has the
// old archive's permissions, whatever the process's mask.
TEST(ArchivioZipLibzip, UnaCopiaPrivataNonSiLeggeMentreSiScriveNeDopoUnaUccisione) {
  QTemporaryDir dati, copie;
  const QString database = dati.filePath("dbApp.mdb");
  {
    // Pages that compress little, so the archive takes a while to write.
    QFile f(database);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    std::uint64_t x = 88172645463325252ull;
    QByteArray pagina(4096, '\0');
    for (int i = 0; i < 6000; ++i) {
      for (char& c : pagina) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        c = char(x % 64);
      }
      ASSERT_EQ(f.write(pagina), pagina.size());
    }
  }
  const QString archivio = copie.filePath("copia.zip");
  {
    QFile f(archivio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("vecchio") == 7);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(archivio).constData(), 0600), 0);
  const mode_t maschera = ::umask(022);
  const pid_t scrittore = ::fork();
  if (scrittore == 0) {
    ArchivioZipLibzip zip;
    for (;;) scriviArchivioVerificato(zip, database, "dbApp.mdb", archivio);
  }
  ::umask(maschera);
  ASSERT_GT(scrittore, 0);
  const auto aperti = [&] {
    QStringList leggibili;
    for (const QFileInfo& f : QDir(copie.path()).entryInfoList(QDir::Files | QDir::Hidden)) {
      struct stat s {};
      if (::stat(QFile::encodeName(f.filePath()).constData(), &s) == 0 && (s.st_mode & 0777) != 0600)
        leggibili << f.fileName() + QStringLiteral(" %1").arg(s.st_mode & 0777, 0, 8);
    }
    return leggibili;
  };
  QStringList visti;
  QSet<QString> nomi;
  // Four seconds of looks, and on a machine too busy to let the writer
  // start by then, on until its temporary has been seen (a minute at most).
  QElapsedTimer orologio;
  orologio.start();
  while (orologio.elapsed() < 4000 || (nomi.size() < 2 && orologio.elapsed() < 60'000)) {
    visti << aperti();
    for (const QString& n : QDir(copie.path()).entryList(QDir::Files | QDir::Hidden)) nomi.insert(n);
  }
  ::kill(scrittore, SIGKILL);
  int stato = 0;
  ASSERT_EQ(::waitpid(scrittore, &stato, 0), scrittore);
  EXPECT_GT(nomi.size(), 1) << "the archive was seen while it was written";
  visti.removeDuplicates();
  EXPECT_EQ(visti, QStringList()) << "readable by others while it was written";
  EXPECT_EQ(aperti(), QStringList()) << "readable by others after the kill";
}

// The archive goes into its file as it is compressed, never whole into
// memory: packing 48 MB that do not compress takes no more memory than
// packing 1 MB, and the archive reads back whole.
TEST(ArchivioZipLibzip, UnArchivioGrandeNonStaInMemoria) {
  QTemporaryDir cartella;
  const QString piccolo = cartella.filePath("piccolo.bin"), grande = cartella.filePath("grande.bin");
  ASSERT_TRUE(scriviCasuali(piccolo, 1) && scriviCasuali(grande, 48));
  const long memoriaPiccolo = piccoDiUnArchivio(piccolo, cartella.filePath("piccolo.zip"));
  const long memoriaGrande = piccoDiUnArchivio(grande, cartella.filePath("grande.zip"));
  ASSERT_GT(memoriaPiccolo, 0);
  ASSERT_GT(memoriaGrande, 0);
  EXPECT_LT(memoriaGrande - memoriaPiccolo, 8 * 1024)
      << memoriaGrande / 1024 << " MB at the peak for 48 MB, " << memoriaPiccolo / 1024 << " MB for 1 MB";
  ArchivioZipLibzip zip;
  const Esito<QList<VoceZip>> voci = zip.verifica(cartella.filePath("grande.zip"));
  ASSERT_TRUE(voci) << voci.motivo().toStdString();
  EXPECT_EQ(*voci, (QList<VoceZip>{{"dati.bin", 48 * 1024 * 1024}}));
}
