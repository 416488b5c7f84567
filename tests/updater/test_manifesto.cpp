/*
 * Checks the update manifest in two stages: the text is parsed into a product, a version and
 * packages with their files, then a package on disk is compared with its manifest entry. Parsing
 * is all or nothing, so one bad line leaves no partial result. Both stages report a refusal
 * through motivo(), whose wording the tests pin in part.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "manifesto.h"

namespace brivanto {
namespace {

const QByteArray hashA = QByteArray(64, 'a');

TEST(Manifesto, LeggeProdottoVersionePacchettiEFile) {
  // Comments, blank lines and \r\n endings are accepted. A file name runs to the end of its line,
  // so "Nota di rilascio.pdf" keeps its spaces, and files stay in manifest order.
  const Esito<Manifesto> m = leggiManifesto("# rilascio di marzo\r\nprodotto brivanto/linux\r\nversione 3.01.000\r\n\r\n"
                                            "pacchetto EXE.ZIP 1400000 " + hashA + "\r\nfile EXE.ZIP Brivanto\r\n"
                                            "file EXE.ZIP Nota di rilascio.pdf\r\n");
  ASSERT_TRUE(m) << m.motivo().toStdString();
  EXPECT_EQ(m->prodotto, QStringLiteral("brivanto/linux"));
  EXPECT_EQ(m->versione, QStringLiteral("3.01.000"));
  ASSERT_TRUE(m->pacchetto(QStringLiteral("EXE.ZIP")));
  EXPECT_EQ(m->pacchetto(QStringLiteral("EXE.ZIP"))->dimensione, 1'400'000);
  EXPECT_EQ(m->pacchetto(QStringLiteral("EXE.ZIP"))->file,
            (QStringList{QStringLiteral("Brivanto"), QStringLiteral("Nota di rilascio.pdf")}));
  EXPECT_EQ(m->pacchetto(QStringLiteral("ARC.ZIP")), nullptr);
}

TEST(Manifesto, UnaRigaNonCapitaLoRifiutaTutto) {
  const QByteArray base = "prodotto brivanto/linux\nversione 3.01.000\n";
  const QByteArray pacchetto = "pacchetto EXE.ZIP 10 " + hashA + '\n';
  // In order: no product, no version, version given twice, a 3-character hash, a negative size, a
  // package declared twice, a file whose package was not declared, a file line without a name, an
  // unknown keyword, and a version with two parts instead of three.
  for (const QByteArray& testo : {QByteArray("versione 3.01.000\n"), QByteArray("prodotto brivanto/linux\n"),
                                  base + "versione 3.02.000\n", base + "pacchetto EXE.ZIP 10 ABC\n",
                                  base + "pacchetto EXE.ZIP -1 " + hashA + '\n', base + pacchetto + pacchetto,
                                  base + "file EXE.ZIP Brivanto\n", base + pacchetto + "file EXE.ZIP\n",
                                  base + "firma qualcosa\n", QByteArray("prodotto a\nversione 3.1\n")})
    EXPECT_FALSE(leggiManifesto(testo)) << testo.toStdString();
}

// A line it does not understand is quoted in the refusal, only in part
// when it is a hundred thousand characters long.
TEST(Manifesto, IlRifiutoCitaLaRigaInBreve) {
  const Esito<Manifesto> m =
      leggiManifesto("prodotto brivanto/linux\nversione 3.01.000\nfirma " + QByteArray(100000, 'x') + "\n");
  ASSERT_FALSE(m);
  EXPECT_TRUE(m.motivo().startsWith(QStringLiteral("Il manifesto dell'aggiornamento non è leggibile (riga 3: firma xxx")))
      << m.motivo().left(200).toStdString();
  // The bound covers the whole message, fixed wording included, so the quoted part must be shorter
  // still.
  EXPECT_LT(m.motivo().size(), 200);
}

TEST(Manifesto, IlPacchettoScaricatoDeveAvereDimensioneEImprontaDelManifesto) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("EXE.ZIP"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("contenuto");
  f.close();
  const QByteArray giusto = QCryptographicHash::hash("contenuto", QCryptographicHash::Sha256).toHex();
  // "contenuto" is 9 bytes long. The next two checks each change one value, so the size and the
  // hash are shown to be refused separately, each with its own reason.
  EXPECT_TRUE(verificaPacchetto(file, {QStringLiteral("EXE.ZIP"), 9, giusto, {}}));
  EXPECT_TRUE(verificaPacchetto(file, {QStringLiteral("EXE.ZIP"), 10, giusto, {}})
                  .motivo()
                  .contains(QStringLiteral("è di 9 byte invece dei 10")));
  EXPECT_TRUE(verificaPacchetto(file, {QStringLiteral("EXE.ZIP"), 9, hashA, {}})
                  .motivo()
                  .contains(QStringLiteral("impronta")));
  // ARC.ZIP was never written: a missing file is a refusal too, even with a plausible size and
  // hash.
  EXPECT_FALSE(verificaPacchetto(cartella.filePath(QStringLiteral("ARC.ZIP")), {QStringLiteral("ARC.ZIP"), 9, giusto, {}}));
}

}  // namespace
}  // namespace brivanto
