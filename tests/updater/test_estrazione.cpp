/*
 * Checks how a release package is unpacked, using small zips built on the spot in a temporary
 * folder. The fixture writes the archive as EXE.ZIP and names an EXE folder beside it as the
 * destination; estraiPacchetto then gets the zip adapter, both paths, the admitted names and, in
 * one test, a size limit. A good package must return its file names and leave exactly those files.
 * A bad one must give a reason, and for suspicious entries not even the destination folder may
 * appear.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include "archivio_zip_libzip.h"
#include "estrazione.h"
#include "rilascio_prova.h"

namespace brivanto::test {
namespace {

struct Estrazione {
  QTemporaryDir cartella;
  ArchivioZipLibzip zip;

  // Each call writes the same EXE.ZIP, so a second call on one fixture replaces the first archive.
  // The file is closed when f goes out of scope on return, so the zip is whole on disk before the
  // caller opens it.
  QString archivio(const QList<VoceProva>& voci) {
    const QString percorso = cartella.filePath(QStringLiteral("EXE.ZIP"));
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write(zipProva(voci));
    return percorso;
  }
  // Only composes the path and creates nothing: the refusal tests rely on this when they check
  // that the folder does not exist.
  QString destinazione() const { return cartella.filePath(QStringLiteral("EXE")); }
};

TEST(Estrazione, OgniFileVaNellaCartellaColSuoNomeSenzaLeCartelleDellArchivio) {
  Estrazione e;
  // The entry bin/ is a bare folder and yields no name. bin/Brivanto must come out as Brivanto,
  // and dati\TIPOFDAY.TXT as TIPOFDAY.TXT, so a backslash separates folders just as a slash does.
  const QString archivio = e.archivio({{QStringLiteral("bin/"), {}}, {QStringLiteral("bin/Brivanto"), "programma"},
                                       {QStringLiteral("dati\\TIPOFDAY.TXT"), "suggerimenti"}});
  // A leftover in the destination, which the extraction has to clear away.
  QDir(e.destinazione()).mkpath(QStringLiteral("resto"));
  const Esito<QStringList> nomi =
      estraiPacchetto(e.zip, archivio, e.destinazione(), {QStringLiteral("Brivanto"), QStringLiteral("TIPOFDAY.TXT")});
  ASSERT_TRUE(nomi) << nomi.motivo().toStdString();
  EXPECT_EQ(*nomi, (QStringList{QStringLiteral("Brivanto"), QStringLiteral("TIPOFDAY.TXT")}));
  // AllEntries lists folders as well, so a surviving resto or an extracted bin would break the
  // equality.
  EXPECT_EQ(QDir(e.destinazione()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), *nomi) << "cartella nuova";
  QFile f(QDir(e.destinazione()).filePath(QStringLiteral("Brivanto")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "programma");
}

TEST(Estrazione, UnaVoceSospettaRifiutaLArchivioPrimaDiScrivereQualcosa) {
  // x is admitted on purpose: ../x or /etc/x must be refused for the path, not because the name is
  // missing from the list.
  const QStringList ammessi = {QStringLiteral("x"), QStringLiteral("Brivanto")};
  const struct {
    QList<VoceProva> voci;
    const char* motivo;
  } casi[] = {
      {{{QStringLiteral("Brivanto"), "a"}, {QStringLiteral("../x"), "b"}}, "esce dalla cartella"},
      {{{QStringLiteral("a/../../x"), "b"}}, "esce dalla cartella"},
      {{{QStringLiteral("..\\x"), "b"}}, "esce dalla cartella"},
      {{{QStringLiteral("/etc/x"), "b"}}, "percorso assoluto"},
      {{{QStringLiteral("C:/x"), "b"}}, "percorso assoluto"},
      {{{QStringLiteral("x"), "/etc/passwd", true}}, "collegamento simbolico"},
      {{{QStringLiteral("a/x"), "1"}, {QStringLiteral("b/x"), "2"}}, "compare due volte"},
      {{{QStringLiteral("altro"), "1"}}, "non è elencato nel manifesto"},
  };
  for (const auto& c : casi) {
    Estrazione e;
    const Esito<QStringList> nomi = estraiPacchetto(e.zip, e.archivio(c.voci), e.destinazione(), ammessi);
    EXPECT_FALSE(nomi) << c.motivo;
    EXPECT_TRUE(nomi.motivo().startsWith(QStringLiteral("Il pacchetto EXE.ZIP non può essere installato: ")));
    EXPECT_TRUE(nomi.motivo().contains(QString::fromUtf8(c.motivo))) << nomi.motivo().toStdString();
    // In the first case a good Brivanto comes before ../x: with no folder at all, the entries must
    // have been checked together before the first was written.
    EXPECT_FALSE(QDir(e.destinazione()).exists());
  }
}

TEST(Estrazione, UnaVoceCifrataERifiutata) {
  // The 1 asks libzip whether it can encrypt, not just decrypt, since the test has to make the
  // encrypted archive itself.
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) GTEST_SKIP() << "libzip senza cifratura";
  Estrazione e;
  const Esito<QStringList> nomi =
      estraiPacchetto(e.zip, e.archivio({{QStringLiteral("x"), "segreto", false, true}}), e.destinazione(), {"x"});
  EXPECT_TRUE(nomi.motivo().contains(QStringLiteral("è cifrata"))) << nomi.motivo().toStdString();
}

TEST(Estrazione, ITotaliOltreIlLimiteSonoRifiutati) {
  Estrazione e;
  // The contents add up to 600 + 500 = 1100 bytes: a limit of 1100 is accepted and 1099 refused,
  // so the limit itself is still allowed.
  const QString archivio = e.archivio({{QStringLiteral("Brivanto"), QByteArray(600, 'a')}, {QStringLiteral("x"), QByteArray(500, 'b')}});
  EXPECT_TRUE(estraiPacchetto(e.zip, archivio, e.destinazione(), {"Brivanto", "x"}, 1100));
  EXPECT_TRUE(estraiPacchetto(e.zip, archivio, e.destinazione(), {"Brivanto", "x"}, 1099)
                  .motivo()
                  .contains(QStringLiteral("supererebbero 1099 byte")));
}

TEST(Estrazione, UnArchivioRovinatoERifiutato) {
  Estrazione e;
  QFile f(e.cartella.filePath(QStringLiteral("EXE.ZIP")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Begins with the letters of a zip signature but has no archive structure behind them.
  f.write("PK non è uno zip");
  f.close();
  EXPECT_FALSE(estraiPacchetto(e.zip, f.fileName(), e.destinazione(), {"x"}));
}

}  // namespace
}  // namespace brivanto::test
