#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace brivanto {

class FabbricaClienteHttp;

// The update check of the start-up in a thread of its own, on an HTTP
// client of its own: a server that is slow or never answers holds nothing,
// and the program is in use meanwhile. What the servers said comes back to
// the thread that started the check, through its event loop.
class ControlloInSottofondo {
 public:
  using Risposta = std::function<void(const std::optional<QStringList>&)>;

  explicit ControlloInSottofondo(const FabbricaClienteHttp& clienti);
  // Stops the check under way.
  ~ControlloInSottofondo();
  ControlloInSottofondo(const ControlloInSottofondo&) = delete;
  ControlloInSottofondo& operator=(const ControlloInSottofondo&) = delete;

  // Asks the primary server for lastver.txt, then after two seconds the
  // secondary one, each request given `secondiAttesa`; `risposta` gets its
  // fields, or none when no server gave them.
  void avvia(const QString& primario, const QString& secondario, int secondiAttesa, Risposta risposta);
  // Stops the check under way at once: its request is dropped and its
  // answer never comes.
  void ferma();
  // Started, and its answer not yet come.
  bool inCorso() const { return thread_ != nullptr; }

 private:
  const FabbricaClienteHttp& clienti_;
  QObject ricevente_;  // lives in the thread that starts the check
  std::unique_ptr<QThread> thread_;
  int giro_ = 0;  // the check whose answer is awaited
};

}  // namespace brivanto
