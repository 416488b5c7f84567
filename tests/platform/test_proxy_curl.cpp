// The proxy a request takes from the environment, as Qt's client took it,
// with no_proxy read as libcurl reads it, and the name it is told by.
#include <QTcpServer>
#include <gtest/gtest.h>

#include "cliente_http_curl.h"
#include "proxy_curl.h"
#include "proxy_dell_ambiente.h"

using namespace brivanto;

// Which variable names the proxy of a plain and of a secure request, and
// how its name leaves out all but host and port.
TEST(ProxyCurl, LAmbienteNominaIlProxyDiOgniRichiesta) {
  const struct {
    const char* nome;
    std::initializer_list<std::pair<const char*, QByteArray>> ambiente;
    const char* indirizzo;
    const char* proxy;  // its name; empty: direct
  } casi[] = {
      {"http_proxy", {{"http_proxy", "http://a.ufficio:3128"}}, "http://esempio.it/", "a.ufficio:3128"},
      {"HTTP_PROXY", {{"HTTP_PROXY", "http://b.ufficio:8080"}}, "http://esempio.it/", "b.ufficio:8080"},
      {"HTTP_PROXY per https", {{"HTTP_PROXY", "http://b.ufficio:8080"}}, "https://esempio.it/", "b.ufficio:8080"},
      {"minuscolo prima", {{"http_proxy", "a.ufficio:1"}, {"HTTP_PROXY", "b.ufficio:2"}}, "http://esempio.it/",
       "a.ufficio:1"},
      {"https_proxy prima", {{"https_proxy", "s.ufficio:3"}, {"http_proxy", "a.ufficio:1"}}, "https://esempio.it/",
       "s.ufficio:3"},
      {"all_proxy prima di http per https", {{"all_proxy", "t.ufficio:4"}, {"HTTP_PROXY", "b.ufficio:2"}},
       "https://esempio.it/", "t.ufficio:4"},
      {"all_proxy", {{"ALL_PROXY", "t.ufficio:4"}}, "http://esempio.it/", "t.ufficio:4"},
      {"https_proxy non serve http", {{"https_proxy", "s.ufficio:3"}}, "http://esempio.it/", ""},
      {"nessuno", {}, "https://esempio.it/", ""},
      {"password", {{"http_proxy", "http://utente:p%40ss@a.ufficio:3128/"}}, "http://esempio.it/", "a.ufficio:3128"},
      {"senza porta", {{"http_proxy", "http://a.ufficio"}}, "http://esempio.it/", "a.ufficio:1080"},
      {"https senza porta", {{"http_proxy", "https://a.ufficio"}}, "http://esempio.it/", "a.ufficio:443"},
      {"IPv6", {{"http_proxy", "http://[fd00::1]:3128"}}, "http://esempio.it/", "[fd00::1]:3128"},
  };
  for (const auto& c : casi) {
    const test::ProxyDellAmbiente ambiente(c.ambiente);
    const ProxyRichiesta p = proxyPer(QUrl(c.indirizzo));
    EXPECT_EQ(p.nome, c.proxy) << c.nome;
    EXPECT_EQ(p.usato(), *c.proxy != '\0') << c.nome;
  }
  const test::ProxyDellAmbiente ambiente({{"HTTP_PROXY", "http://utente:p%40ss@a.ufficio:3128/"}});
  EXPECT_EQ(proxyPer(QUrl("https://esempio.it/")).indirizzo, "http://utente:p%40ss@a.ufficio:3128/")
      << "libcurl gets the address whole, its login with it";
}

// The hosts no_proxy (or NO_PROXY) sends direct, as libcurl reads it; an
// IPv6 network too, as Qt's client took it (the libcurl of Debian 12 never
// matches one).
TEST(ProxyCurl, NoProxyMandaDirettoGliHostCheNomina) {
  const struct {
    const char* elenco;
    const char* host;
    bool diretto;
  } casi[] = {
      {"*", "esempio.it", true},
      {"esempio.it", "esempio.it", true},
      {"esempio.it", "www.esempio.it", true},
      {"esempio.it", "nonesempio.it", false},
      {".esempio.it", "esempio.it", true},
      {"ESEMPIO.it.", "www.Esempio.IT", true},
      {"esempio.it", "esempio.it.", true},
      {"altro.it, esempio.it", "esempio.it", true},
      {"altro.it esempio.it", "esempio.it", true},
      {"altro.it,,esempio.it", "esempio.it", true},
      {"esempio.it", "esempio.it.altro", false},
      {"localhost,127.0.0.1", "127.0.0.1", true},
      {"127.0.0.1", "127.0.0.10", false},
      {"192.168.0.0/16", "192.168.3.4", true},
      {"192.168.0.0/16", "192.169.0.1", false},
      {"10.1.2.0/23", "10.1.3.200", true},
      {"10.1.2.0/23", "10.1.4.1", false},
      {"10.0.0.1/0", "10.0.0.1", true},
      {"10.0.0.0/33", "10.0.0.1", false},
      {"::1", "[::1]", true},
      {"fe80::/10", "[fe80::1234]", true},
      {"fe80::/10", "[fec0::1]", false},
      {"fd00:1::/32", "[fd00:1:0:5::1]", true},
      {"[::1]", "[::1]", true},
      {"[::1]", "[::2]", false},
      {"[fe80::]/10", "[fe80::1234]", true},
      {"127.0.0.1", "[::1]", false},
      {"esempio.it", "127.0.0.1", false},
  };
  for (const auto& c : casi) {
    for (const char* variabile : {"no_proxy", "NO_PROXY"}) {
      const test::ProxyDellAmbiente ambiente({{"http_proxy", "a.ufficio:3128"}, {variabile, c.elenco}});
      const QUrl indirizzo(QStringLiteral("http://%1/").arg(QLatin1String(c.host)));
      EXPECT_EQ(proxyPer(indirizzo).usato(), !c.diretto) << variabile << "=" << c.elenco << ", " << c.host;
    }
  }
}

// A proxy is named by the host and port libcurl reads in its address. A
// login with an unencoded "/", "#" or "?" leaves libcurl the user name for
// the host and the start of the password for the port, or nothing it can
// read, and one with a space or a control character is refused: the
// address is then said to be unreadable, naming its variable, what to
// encode and no part of the login, and it is never used. Other characters,
// an accented letter too, serve as they are.
TEST(ProxyCurl, UnIndirizzoIllegibileNonNominaIlLogin) {
  const QString conLogin = QStringLiteral(
      "indirizzo del proxy non leggibile (variabile %1): nel nome utente e nella password gli spazi, i caratteri di "
      "controllo e i caratteri / # ? @ vanno codificati");
  const struct {
    const char* variabile;
    QByteArray proxy;
    QString nome;    // empty: unreadable
    QString errore;  // its variable in place of %1
  } casi[] = {
      {"http_proxy", "http://utente:p%2Fss@a.ufficio:3128", "a.ufficio:3128", {}},
      {"http_proxy", "http://utente:pa:ss@a.ufficio:3128", "a.ufficio:3128", {}},
      {"http_proxy", "http://a.ufficio:3128/percorso", "a.ufficio:3128", {}},
      {"http_proxy", "http://utente:pa/ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:12/ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "utente:12/ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:p#ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:12#ss@a.ufficio", {}, conLogin},
      {"http_proxy", "http://utente:p?ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:12?ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:p@ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://ute/nte:pw@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:pa ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://ute nte:pass@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:pa\tss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:pa\x7fss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://utente:pa%20ss@a.ufficio:3128", "a.ufficio:3128", {}},
      {"http_proxy", "http://utente:p\xc3\xa0ss!$&'()*+,;=~\\@a.ufficio:3128", "a.ufficio:3128", {}},
      {"ALL_PROXY", "http://utente:12/ss@a.ufficio:3128", {}, conLogin},
      {"http_proxy", "http://a.ufficio:99999", {}, QStringLiteral("indirizzo del proxy non leggibile (variabile %1)")},
  };
  for (const auto& c : casi) {
    const test::ProxyDellAmbiente ambiente({{c.variabile, c.proxy}});
    const ProxyRichiesta p = proxyPer(QUrl("http://esempio.it/"));
    EXPECT_EQ(p.nome, c.nome) << c.proxy.constData();
    const QString errore = c.errore.isEmpty() ? QString() : c.errore.arg(QLatin1String(c.variabile));
    EXPECT_EQ(p.errore, errore) << c.proxy.constData();
    EXPECT_EQ(p.usato(), c.errore.isEmpty()) << c.proxy.constData();
  }
}

// A request meant for a proxy whose address cannot be read is not made,
// neither direct nor to what libcurl would take for the proxy ("localhost",
// port 9, out of the login), and says why.
TEST(ProxyCurl, UnProxyIllegibileNonServeLaRichiesta) {
  QTcpServer destinazione;
  ASSERT_TRUE(destinazione.listen(QHostAddress::LocalHost));
  const QByteArray porta = QByteArray::number(destinazione.serverPort());
  const test::ProxyDellAmbiente ambiente({{"http_proxy", "http://localhost:9/segreta@127.0.0.1:" + porta}});
  ClienteHttpCurl http(5);
  const ClienteHttp::Risposta r = http.apri(QUrl("http://127.0.0.1:" + porta + "/r"), 1024);
  EXPECT_FALSE(r.ricevuta);
  EXPECT_EQ(r.errore, "indirizzo del proxy non leggibile (variabile http_proxy): nel nome utente e nella password gli "
                      "spazi, i caratteri di controllo e i caratteri / # ? @ vanno codificati");
  EXPECT_FALSE(destinazione.hasPendingConnections());
}
