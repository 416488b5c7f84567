#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QUrlQuery>

namespace brivanto::test {

// A web attendance service, SMS gateway and update server of our own on 127.0.0.1, speaking
// the same pages, framing and ids as the real ones. It records every request
// and can be told to misbehave.
class ServizioPresenzeFinto : public QObject {
  Q_OBJECT

 public:
  // enorme: a page of 600 kB, more than a client may take; compressa: a
  // page in gzip the client did not ask for.
  enum class Guasto {
    nessuno, mysql, pagina404, vietato, connessioneCaduta, lento, nonIncorniciata, troncata, enorme, compressa
  };

  struct Richiesta {
    QString percorso;   // the page, e.g. "/insCentro.php" or "/sendSMS/sms.php"
    QByteArray query;   // exactly as sent, still encoded
    QUrlQuery valori;   // decoded
  };

  ServizioPresenzeFinto();
  QString base() const;  // "http://127.0.0.1:<port>/"

  Guasto guasto = Guasto::nessuno;
  int ritardoMs = 3000;  // of Guasto::lento
  int rispostePrimaDelGuasto = 0;  // the first requests are answered well
  QList<Richiesta> richieste;

  // Records still to be downloaded, by web contract id (raw record texts
  // without their closing "*"). A confirmed record is not sent again.
  QMap<qint64, QStringList> presenze;
  QMap<qint64, QStringList> compensi;
  // Web ids of records whose confirmation the service refuses.
  QSet<qint64> confermeRifiutate;
  // Web ids of records whose confirmation the service takes, and whose
  // reply is lost: the connection drops instead, every time.
  QSet<qint64> confermeSenzaRisposta;
  qint64 creditoSMS = 5;
  QString rispostaEmail = QStringLiteral("EMAIL INVIATA");
  QString rispostaSms = QStringLiteral("Array ( [CODE_RESPONSE] => 01 )");
  QStringList smsInoltrati;
  // Plain files served as they are, by page name (the update server's
  // "lastver.txt").
  QHash<QString, QByteArray> file;
  QHash<QString, int> statoFile;  // their HTTP status, when not 200

  QString statoContratto(qint64 id) const { return statiContratti_.value(id); }

 private:
  void rispondi(class QTcpSocket* s, const QByteArray& richiesta);
  QByteArray corpo(const Richiesta& r, Guasto g, int& stato);
  QByteArray pagina(const QString& nome, const QUrlQuery& q);
  static QByteArray incornicia(const QString& payload);
  QByteArray conferma(QMap<qint64, QStringList>& elenco, qint64 id);

  QTcpServer server_;
  qint64 ultimoId_ = 100;
  QHash<QString, qint64> utenti_;
  QHash<qint64, qint64> contrattiPerQualifica_;
  QHash<qint64, QString> statiContratti_;
};

// An address of this machine where nothing listens: a request to it is
// refused.
QString indirizzoSpento();

}  // namespace brivanto::test
