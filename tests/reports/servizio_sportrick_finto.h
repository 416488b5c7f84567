#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrlQuery>

namespace brivanto::test {

// A SportRick service of our own on 127.0.0.1: it serves the XML document
// set for each request path ("Compensi/getIntestazioni"), records every
// request, and can be told to fail.
class ServizioSportRickFinto : public QObject {
  Q_OBJECT

 public:
  // compresso40MB: a document of 40 MB, compressed with gzip (half a
  // megabyte) for a request that accepts it, plain for the others.
  enum class Guasto { nessuno, errore500, connessioneCaduta, compresso40MB };

  struct Richiesta {
    QString percorso;  // without the leading "/"
    QUrlQuery valori;
  };

  ServizioSportRickFinto();
  QString base() const;  // "http://127.0.0.1:<port>/"

  QHash<QString, QByteArray> documenti;
  Guasto guasto = Guasto::nessuno;
  QList<Richiesta> richieste;

 private:
  void rispondi(class QTcpSocket* s, const QByteArray& richiesta);

  QTcpServer server_;
};

// The four replies as the service writes them, one record per entry.
QByteArray documentoSR(const char* radice, const char* elemento, const QList<QByteArray>& record);
QByteArray intestazioneSR(const char* id, const char* nome, const char* deleted = "0");
QByteArray attivitaSR(const char* id, const char* nome);
QByteArray compensoSR(const char* id, const char* operatore, const char* attivita, const char* intestazione,
                      const char* importo, const char* minuti = "0", const char* turni = "0",
                      const char* criterio = "M");

}  // namespace brivanto::test
