#pragma once

#include <memory>

#include "cliente_http_curl.h"

namespace brivanto {

// HTTP clients, one for each thread that asks, with the time-out of
// the program's requests.
class FabbricaClienteHttpCurl final : public FabbricaClienteHttp {
 public:
  explicit FabbricaClienteHttpCurl(int secondiAttesa) : secondiAttesa_(secondiAttesa) {}
  std::unique_ptr<ClienteHttp> nuovo() const override { return std::make_unique<ClienteHttpCurl>(secondiAttesa_); }

 private:
  int secondiAttesa_;
};

}  // namespace brivanto
