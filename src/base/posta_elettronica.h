#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "esito.h"

namespace brivanto {

// The outgoing mail server of a send: a profile of the options, or the
// help desk's mailbox.
struct ServerPosta {
  QString host;
  int porta = 25;
  // TLS from the first byte on the port (smtps); without it the
  // conversation moves to TLS (STARTTLS) when the server offers it.
  bool ssl = false;
  bool autenticazione = false;
  QString utente;
  QString password;
  // Seconds the connection, and then each silence of the server, may last.
  int secondiAttesa = 45;
};

// A file carried by a message: its name as the recipient sees it, and its
// bytes.
struct AllegatoPosta {
  QString nome;
  QByteArray dati;
};

struct MessaggioPosta {
  QString mittente;
  QStringList destinatari;
  QString rispondiA;
  QString oggetto;
  QString corpo;
  bool html = false;
  QList<AllegatoPosta> allegati = {};
};

// Sends mail. The program uses it through this port; the adapter on
// libcurl lives in platform. The send waits while the windows keep
// painting.
class PostaElettronica {
 public:
  virtual ~PostaElettronica() = default;
  // Riuscito once the server has taken the message; otherwise the reason,
  // which never holds the password.
  virtual EsitoSemplice invia(const ServerPosta& server, const MessaggioPosta& messaggio) = 0;
};

// The message as it travels (RFC 5322, MIME): the headers, the subject
// encoded when it is not plain ASCII, the body in UTF-8 as base64, and with
// attachments a multipart/mixed whose parts follow the body. Line breaks in
// a header's value become blanks, so no value can add a header.
QByteArray testoMessaggio(const MessaggioPosta& messaggio, const QDateTime& data);

}  // namespace brivanto
