#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "server_aggiornamenti.h"
#include "ultima_versione.h"

namespace brivanto {
namespace {

TEST(ServerAggiornamenti, TreServerInOrdineSempreSuHTTPSTranneQuestaMacchina) {
  QTemporaryDir cartella;
  const QString file = cartella.filePath(QStringLiteral("ZEMOliveUpdate.conf"));
  QList<ServerAggiornamenti> server = leggiServer(file);
  ASSERT_EQ(server.size(), 3);
  EXPECT_EQ(server[0].etichetta, QStringLiteral("SERVER-K"));
  EXPECT_EQ(server[0].base.toString(), QStringLiteral("https://update.brivanto.it/LiveUpdate/"));
  EXPECT_EQ(server[1].base.path(), QStringLiteral("/_LiveUpdate/"));
  EXPECT_EQ(server[2].etichetta, QStringLiteral("SERVER-R"));

  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[server]\nSERVER-K=http://aggiornamenti.esempio.it/LiveUpdate\nSERVER-P=http://127.0.0.1:8080/_LiveUpdate/\n");
  f.close();
  server = leggiServer(file);
  EXPECT_EQ(server[0].base.toString(), QStringLiteral("https://aggiornamenti.esempio.it/LiveUpdate/"));
  EXPECT_EQ(server[1].base.toString(), QStringLiteral("http://127.0.0.1:8080/_LiveUpdate/"));
  EXPECT_EQ(server[2].base.host(), QStringLiteral("liveupdate.brivanto.it"));
  EXPECT_EQ(indirizzoFileRilascio(server[0].base, QStringLiteral("brivanto/linux"), QStringLiteral("ARC.ZIP")).toString(),
            QStringLiteral("https://aggiornamenti.esempio.it/LiveUpdate/brivanto/linux/ARC.ZIP"));
}

// Only a loopback IP address stays on plain HTTP: a name, whatever it
// begins with, is asked over HTTPS.
TEST(ServerAggiornamenti, SoloUnIndirizzoDiLoopbackRestaInHttp) {
  const struct {
    const char* indirizzo;
    bool inChiaro;
  } casi[] = {
      {"http://127.0.0.1:8080/x/", true},        {"http://127.255.3.9/", true},
      {"http://[::1]:8080/", true},              {"http://127.example.com/", false},
      {"http://127.0.0.1.example.com/", false},  {"http://localhost:8080/", false},
      {"http://128.0.0.1/", false},              {"http://127.0.0.256/", false},
      {"http://127.1/", true},  // QUrl reads it as 127.0.0.1
      {"http://[::2]/", false},
      {"http://update.brivanto.it/", false},
  };
  for (const auto& c : casi) {
    const QUrl u = indirizzoSicuro(QUrl(QString::fromLatin1(c.indirizzo)));
    EXPECT_EQ(u.scheme(), c.inChiaro ? QStringLiteral("http") : QStringLiteral("https")) << c.indirizzo;
  }
}

TEST(ServerAggiornamenti, LaSondaRifiutaPagineVuoteEDiErrore) {
  EXPECT_TRUE(sondaAccettata(QStringLiteral("3.01.000|Novità")));
  for (const char* testo : {"", "  \r\n", "<h1>The page cannot be found</h1>", "HTTP Error 404 - File not found"})
    EXPECT_FALSE(sondaAccettata(QString::fromUtf8(testo))) << testo;
  EXPECT_TRUE(sondaAccettata(QStringLiteral("http error 404"))) << "il confronto tiene conto delle maiuscole";
}

TEST(ServerAggiornamenti, IMinimiDeiPacchetti) {
  EXPECT_EQ(minimoPacchetto(QStringLiteral("ARC.ZIP")), 500'000);
  EXPECT_EQ(minimoPacchetto(QStringLiteral("exe.zip")), 1'300'000);
  EXPECT_EQ(minimoPacchetto(QStringLiteral("OCX.ZIP")), 1'000'000);
  EXPECT_EQ(minimoSonda, 1'000'000);
}

}  // namespace
}  // namespace brivanto
