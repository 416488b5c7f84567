#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <optional>
#include <utility>

namespace brivanto::test {

// The proxies of the environment, as a test sets them (every other proxy
// variable unset), and back as they were when it ends.
class ProxyDellAmbiente {
 public:
  explicit ProxyDellAmbiente(std::initializer_list<std::pair<const char*, QByteArray>> valori) {
    for (const char* nome : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "smtp_proxy", "smtps_proxy", "no_proxy", "NO_PROXY"}) {
      if (qEnvironmentVariableIsSet(nome)) prima_.append({nome, qgetenv(nome)});
      else prima_.append({nome, std::nullopt});
      qunsetenv(nome);
    }
    for (const auto& [nome, valore] : valori) qputenv(nome, valore);
  }
  ~ProxyDellAmbiente() {
    for (const auto& [nome, valore] : prima_)
      if (valore) qputenv(nome, *valore);
      else qunsetenv(nome);
  }
  ProxyDellAmbiente(const ProxyDellAmbiente&) = delete;
  ProxyDellAmbiente& operator=(const ProxyDellAmbiente&) = delete;

 private:
  QList<std::pair<const char*, std::optional<QByteArray>>> prima_;
};

}  // namespace brivanto::test
