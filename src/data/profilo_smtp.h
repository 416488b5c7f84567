#pragma once

#include <QString>
#include <optional>

// An outgoing-mail profile (a row of SMTPserver), as the options edit it
// and as the documents' mail sends through it.
namespace brivanto {

class AmbienteDati;
struct ServerPosta;

struct ProfiloSmtp {
  qint64 id = 0;
  QString descrizione;
  QString server;
  QString porta = QStringLiteral("25");
  QString mittente;
  bool autenticazione = false;
  QString utente;
  QString password;
  bool ssl = false;
  bool operator==(const ProfiloSmtp&) const = default;
};

// The profile as the mail sender takes it: the 45 seconds of the test.
ServerPosta serverDelProfilo(const ProfiloSmtp& profilo);

// A profile by id, deleted or not (the documents' mail reads them too).
std::optional<ProfiloSmtp> leggiProfiloSmtp(AmbienteDati& db, qint64 id);

}  // namespace brivanto
