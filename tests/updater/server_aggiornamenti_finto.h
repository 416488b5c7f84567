#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>

namespace brivanto::test {

// An update server of our own on 127.0.0.1: it serves files by path, gives
// 404 for the others, records every request, and can drop the connection
// half way through the body of a file.
class ServerAggiornamentiFinto : public QObject {
  Q_OBJECT

 public:
  ServerAggiornamentiFinto();
  // "http://127.0.0.1:<port>" + `percorso`.
  QString indirizzo(const QString& percorso) const;

  QHash<QString, QByteArray> file;  // by path, e.g. "/LiveUpdate/brivanto/linux/lastver.txt"
  QSet<QString> troncati;           // paths whose body is cut half way
  QStringList richieste;            // the paths asked, in order

 private:
  void nuovaConnessione();

  QTcpServer server_;
};

}  // namespace brivanto::test
