#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <QTemporaryDir>
#include <memory>

namespace brivanto::test {

// An update server of our own on 127.0.0.1: it serves files by path, gives
// 404 for the others, records every request, and can drop the connection
// half way through the body of a file. With `https` it speaks TLS with a
// throw-away certificate for 127.0.0.1 that nobody trusts unless told.
class ServerAggiornamentiFinto : public QObject {
  Q_OBJECT

 public:
  explicit ServerAggiornamentiFinto(bool https = false);
  ~ServerAggiornamentiFinto() override;
  // "http://127.0.0.1:<port>" (or https) + `percorso`.
  QString indirizzo(const QString& percorso) const;
  // The certificate of the HTTPS server (PEM).
  QString certificato() const { return cartella_.filePath(QStringLiteral("certificato.pem")); }

  QHash<QString, QByteArray> file;  // by path, e.g. "/LiveUpdate/brivanto/linux/lastver.txt"
  QSet<QString> troncati;           // paths whose body is cut half way
  QSet<QString> lenti;              // paths whose body trickles, a byte every 100 ms, never ending
  QStringList richieste;            // the paths asked, in order
  // Called as a request for a slow path starts trickling.
  std::function<void(const QString&)> inizioLento;

 private:
  void nuovaConnessione();

  QTemporaryDir cartella_;
  std::unique_ptr<QTcpServer> server_;
  bool https_;
};

}  // namespace brivanto::test
