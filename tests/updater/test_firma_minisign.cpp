/*
 * Checks minisign signature verification against stored manifests and signatures, and against one
 * signed by the test code. Data files come from the DATI_UPDATER folder and the test key is parsed
 * anew for each use; both go to verificaFirma, whose reason for refusing is compared as well as
 * the refusal itself.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "firma_minisign.h"
#include "rilascio_prova.h"

namespace brivanto::test {
namespace {

// googletest's ASSERT macros cannot be used in a function that returns a value, so a file that
// does not open is recorded as a failure and the test goes on with empty bytes.
QByteArray dato(const char* nome) {
  QFile f(QStringLiteral(DATI_UPDATER "/") + QLatin1String(nome));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
  return f.readAll();
}

ChiavePubblica chiave() {
  const Esito<ChiavePubblica> c = leggiChiavePubblica(chiavePubblicaProva());
  EXPECT_TRUE(c) << c.motivo().toStdString();
  // A failed result is not dereferenced: the failure is already recorded above, and an empty key
  // lets the test reach its end.
  return c ? *c : ChiavePubblica{};
}

// Signatures made by the minisign program itself, with and without the
// hash of the data, and ours for the tests.
TEST(FirmaMinisign, AccettaLeFirmeDiMinisignEQuelleDeiTest) {
  const QByteArray manifesto = dato("manifest_minisign.txt");
  EXPECT_TRUE(verificaFirma(manifesto, dato("manifest_minisign.txt.minisig"), chiave()));
  EXPECT_TRUE(verificaFirma(manifesto, dato("manifest_minisign_legacy.txt.minisig"), chiave()));
  EXPECT_TRUE(verificaFirma(manifesto, firmaProva(manifesto), chiave()));
}

TEST(FirmaMinisign, RifiutaCiòCheNonEStatoFirmatoDaQuellaChiave) {
  const QByteArray manifesto = dato("manifest_minisign.txt");
  const QByteArray firma = dato("manifest_minisign.txt.minisig");
  QByteArray commento = firma;
  // Alters only the trusted comment in a copy. The manifest and its own signature still match, so
  // the refusal has to come from the check on the comment.
  commento.replace("trusted comment: firmato", "trusted comment: alterato");
  // The release key built in as a Qt resource: a well-formed key other than the test one, so the
  // refusal is about the mismatch and not about parsing.
  QFile programma(QStringLiteral(":/chiave_rilascio.pub"));
  ASSERT_TRUE(programma.open(QIODevice::ReadOnly));
  const Esito<ChiavePubblica> altra = leggiChiavePubblica(QString::fromLatin1(programma.readAll()));
  ASSERT_TRUE(altra);
  // Each row spoils one input and leaves the others good, so that the reason can be tied to it.
  // One added space is enough to invalidate the manifest.
  const struct {
    const char* caso;
    QByteArray dati, firma;
    ChiavePubblica chiave;
    const char* motivo;
  } casi[] = {
      {"dati cambiati", manifesto + "pacchetto X", firma, chiave(), "il manifesto non è quello firmato"},
      {"senza hash, dati cambiati", manifesto + " ", dato("manifest_minisign_legacy.txt.minisig"), chiave(),
       "il manifesto non è quello firmato"},
      {"commento alterato", manifesto, commento, chiave(), "il commento della firma è stato alterato"},
      {"altra chiave", manifesto, firma, *altra, "è stata fatta con un'altra chiave"},
      {"non minisign", manifesto, "firma", chiave(), "non è nel formato minisign"},
  };
  for (const auto& c : casi) {
    const EsitoSemplice esito = verificaFirma(c.dati, c.firma, c.chiave);
    EXPECT_FALSE(esito) << c.caso;
    EXPECT_TRUE(esito.motivo().contains(QString::fromUtf8(c.motivo))) << c.caso << ": " << esito.motivo().toStdString();
  }
}

TEST(FirmaMinisign, UnaChiaveIlleggibileERifiutata) {
  // The first text has a comment line but no base64 after it; the second is valid base64, far too
  // short to hold a key.
  EXPECT_FALSE(leggiChiavePubblica(QStringLiteral("untrusted comment: x\nnon base64!")));
  EXPECT_FALSE(leggiChiavePubblica(QStringLiteral("RWQ=")));
}

}  // namespace
}  // namespace brivanto::test
