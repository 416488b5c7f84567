#pragma once

#include <memory>

#include "cliente_http_qt.h"

namespace brivanto {

// Qt's HTTP clients, one for each thread that asks, with the time-out of
// the program's requests.
class FabbricaClienteHttpQt final : public FabbricaClienteHttp {
 public:
  explicit FabbricaClienteHttpQt(int secondiAttesa) : secondiAttesa_(secondiAttesa) {}
  std::unique_ptr<ClienteHttp> nuovo() const override { return std::make_unique<ClienteHttpQt>(secondiAttesa_); }

 private:
  int secondiAttesa_;
};

}  // namespace brivanto
