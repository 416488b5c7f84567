#pragma once

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace brivanto::test {

// A mail server of our own on 127.0.0.1 (aiosmtpd): plain, with STARTTLS
// required, or with TLS from the first byte, on a self-signed certificate
// made for the test; with a login it asks for one. Plain, it may refuse
// every message ("500 5.7.1 Message refused by the test server") or every
// recipient ("550 5.1.1 <address>: casella inesistente"). The messages it
// took are read back as Python's email package decodes them.
class ServerSmtpProva {
 public:
  enum class Modo { semplice, starttls, ssl, rifiuto, rifiutoDestinatario };
  struct Lettera {
    QString mittente;
    QStringList destinatari;
    QMap<QString, QString> intestazioni;
    QString tipo;
    QString corpo;
    bool tls = false;
    struct Allegato {
      QString nome, tipo;
      QByteArray dati;
    };
    QList<Allegato> allegati;
  };

  explicit ServerSmtpProva(Modo modo = Modo::semplice, const QString& utente = {}, const QString& password = {});
  ~ServerSmtpProva();
  ServerSmtpProva(const ServerSmtpProva&) = delete;
  ServerSmtpProva& operator=(const ServerSmtpProva&) = delete;

  // 0 when the server did not start.
  int porta() const { return porta_; }
  // The certificate to trust (empty for a plain server).
  QString certificato() const;
  // The messages taken so far, oldest first.
  QList<Lettera> lettere() const;

 private:
  bool creaCertificato();

  QTemporaryDir cartella_;
  QProcess processo_;
  int porta_ = 0;
};

}  // namespace brivanto::test
