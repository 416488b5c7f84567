#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "lavoro_in_sottofondo.h"

namespace brivanto {

class FabbricaClienteHttp;

// The update check of the start-up in a thread of its own, on an HTTP
// client of its own: a server that is slow or never answers holds nothing,
// and the program is in use meanwhile. What the servers said comes back to
// the thread that started the check, through its event loop.
class ControlloInSottofondo {
 public:
  using Risposta = std::function<void(const std::optional<QStringList>&)>;

  explicit ControlloInSottofondo(const FabbricaClienteHttp& clienti) : clienti_(clienti) {}

  // Asks the primary server for lastver.txt, then after two seconds the
  // secondary one, each request given `secondiAttesa`; `risposta` gets its
  // fields, or none when no server gave them.
  void avvia(const QString& primario, const QString& secondario, int secondiAttesa, Risposta risposta);
  // Stops the check under way at once: its request is dropped and its
  // answer never comes.
  void ferma() { lavoro_.ferma(); }
  // Started, and its answer not yet come.
  bool inCorso() const { return lavoro_.inCorso(); }

 private:
  const FabbricaClienteHttp& clienti_;
  LavoroInSottofondo lavoro_;
};

}  // namespace brivanto
