#pragma once

#include "posta_elettronica.h"

namespace brivanto {

// Mail through libcurl's SMTP, straight to the server (never through a
// proxy): implicit TLS (smtps) when the server asks for SSL, otherwise
// STARTTLS whenever the server offers it; the server's certificate and name
// are always verified. The conversation runs on a thread of its own while
// the windows keep painting (user input is held back until it ends).
class PostaCurl final : public PostaElettronica {
 public:
  // `certificati`: a file of the certificate authorities to trust; empty
  // for the system's own.
  explicit PostaCurl(QString certificati = {});
  EsitoSemplice invia(const ServerPosta& server, const MessaggioPosta& messaggio) override;

 private:
  QString certificati_;
};

}  // namespace brivanto
