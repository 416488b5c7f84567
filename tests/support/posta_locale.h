#pragma once

#include <QStringList>
#include <memory>

#include "posta_curl.h"

namespace brivanto::test {

// Lets through only the mail to servers on this machine, so a test never
// writes to the outside world (the help desk's mailbox, say): any other
// server gets nothing, and is recorded. The real sender trusts the
// certificate authorities the test names.
class PostaLocale final : public PostaElettronica {
 public:
  EsitoSemplice invia(const ServerPosta& server, const MessaggioPosta& messaggio) override {
    if (server.host == QLatin1String("127.0.0.1") || server.host == QLatin1String("localhost"))
      return vera_->invia(server, messaggio);
    rifiutati << server.host;
    return EsitoSemplice::fallito(QStringLiteral("server non locale"));
  }
  void fidati(const QString& certificati) { vera_ = std::make_unique<PostaCurl>(certificati); }

  QStringList rifiutati;

 private:
  std::unique_ptr<PostaCurl> vera_ = std::make_unique<PostaCurl>();
};

}  // namespace brivanto::test
