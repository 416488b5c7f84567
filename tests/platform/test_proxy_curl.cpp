// The proxy a request takes from the environment, as Qt's client took it,
// with no_proxy read as libcurl reads it, and the name it is told by.
#include <gtest/gtest.h>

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
