// The mail client and the environment's proxies, against a mail server of
// ours on 127.0.0.1 (aiosmtpd).
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <iterator>

#include "posta_curl.h"
#include "proxy_dell_ambiente.h"
#include "richieste_http_prova.h"
#include "server_smtp_prova.h"

using namespace brivanto;

// Mail goes straight to the profile's server, whatever proxy the
// environment names for it: one that is down, or one that asks for a
// login, is never met, and the message arrives, plain or over TLS.
TEST(PostaCurl, LaPostaNonPassaDaiProxyDellAmbiente) {
  test::ServerSmtpProva semplice;
  test::ServerSmtpProva sicuro(test::ServerSmtpProva::Modo::ssl);
  ASSERT_GT(semplice.porta(), 0);
  ASSERT_GT(sicuro.porta(), 0);
  QTcpServer chiuso;
  chiuso.listen(QHostAddress::LocalHost);
  const QByteArray spento = QByteArray::number(chiuso.serverPort());
  chiuso.close();
  QTcpServer login;
  login.listen(QHostAddress::LocalHost);
  int richieste = 0;
  test::accettaRichieste(login, &login, [&richieste](QTcpSocket* s, const QByteArray&) {
    ++richieste;
    s->write("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n");
  });
  const QByteArray chiede = QByteArray::number(login.serverPort());
  const struct {
    const char* variabile;
    QByteArray porta;  // of the proxy
    bool ssl;
  } casi[] = {
      {"all_proxy", spento, false}, {"ALL_PROXY", spento, false}, {"smtp_proxy", spento, false},
      {"all_proxy", chiede, false}, {"smtp_proxy", chiede, false}, {"smtps_proxy", spento, true},
      {"all_proxy", chiede, true},
  };
  int inviate = 0;  // plain
  for (const auto& c : casi) {
    const test::ProxyDellAmbiente ambiente({{c.variabile, "http://ufficio:segreta@127.0.0.1:" + c.porta}});
    const test::ServerSmtpProva& server = c.ssl ? sicuro : semplice;
    const EsitoSemplice esito =
        PostaCurl(server.certificato())
            .invia({"127.0.0.1", server.porta(), c.ssl, false, {}, {}, 10},
                   {"segreteria@club.it", {"mario@club.it"}, {}, "Ricevuta", "In allegato la ricevuta.", false});
    EXPECT_TRUE(esito) << c.variabile << " " << c.porta.constData() << ": " << esito.motivo().toStdString();
    inviate += c.ssl ? 0 : 1;
  }
  EXPECT_EQ(semplice.lettere().size(), inviate);
  EXPECT_EQ(sicuro.lettere().size(), qsizetype(std::size(casi)) - inviate);
  EXPECT_EQ(richieste, 0) << "the proxy was asked";
}
