#include "servizio_presenze_finto.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "gzip_prova.h"
#include "richieste_http_prova.h"

namespace brivanto::test {

ServizioPresenzeFinto::ServizioPresenzeFinto() {
  server_.listen(QHostAddress::LocalHost, 0);
  accettaRichieste(server_, this, [this](QTcpSocket* s, const QByteArray& r) { rispondi(s, r); });
}

QString indirizzoSpento() {
  QTcpServer chiuso;
  chiuso.listen(QHostAddress::LocalHost);
  return QStringLiteral("http://127.0.0.1:%1/").arg(chiuso.serverPort());
}

QString ServizioPresenzeFinto::base() const {
  return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

void ServizioPresenzeFinto::rispondi(QTcpSocket* s, const QByteArray& testo) {
  const QByteArray obiettivo = testo.split(' ').value(1);
  const qsizetype punto = obiettivo.indexOf('?');
  Richiesta r;
  r.percorso = QString::fromUtf8(punto < 0 ? obiettivo : obiettivo.left(punto));
  r.query = punto < 0 ? QByteArray() : obiettivo.mid(punto + 1);
  r.valori = QUrlQuery(QString::fromUtf8(r.query));
  richieste << r;
  const Guasto g = richieste.size() > rispostePrimaDelGuasto ? guasto : Guasto::nessuno;
  if (g == Guasto::connessioneCaduta) {
    s->abort();
    return;
  }
  int stato = 200;
  const QByteArray c = g == Guasto::compressa ? gzipDiZeri(1) : corpo(r, g, stato);
  const qint64 confermato = r.valori.queryItemValue(r.percorso == "/setTotale.php" ? "idImporto" : "idpresenza").toLongLong();
  if ((r.percorso == "/setPresenze.php" || r.percorso == "/setTotale.php") && confermeSenzaRisposta.contains(confermato)) {
    s->abort();
    return;
  }
  const QByteArray risposta = "HTTP/1.1 " + QByteArray::number(stato) + " X\r\nContent-Type: text/html\r\n" +
                              (g == Guasto::compressa ? "Content-Encoding: gzip\r\n" : "") +
                              "Content-Length: " + QByteArray::number(c.size()) + "\r\nConnection: close\r\n\r\n" + c;
  // Guasto::troncata: the connection drops half way through the body.
  const QByteArray inviata = g == Guasto::troncata ? risposta.chopped(c.size() - c.size() / 2) : risposta;
  auto invia = [s, inviata] {
    s->write(inviata);
    s->disconnectFromHost();
  };
  if (g == Guasto::lento)
    QTimer::singleShot(ritardoMs, s, invia);
  else
    invia();
}

QByteArray ServizioPresenzeFinto::incornicia(const QString& payload) {
  return ("START|" + payload + "|END").toUtf8();
}

QByteArray ServizioPresenzeFinto::corpo(const Richiesta& r, Guasto g, int& stato) {
  switch (g) {
    case Guasto::mysql:
      return "<b>Warning</b>: mysql_connect(): Too many connections " + incornicia("OK|1|x");
    case Guasto::pagina404:
      stato = 404;
      return "<html><body><h1>404 - Not Found</h1></body></html>";
    case Guasto::vietato:
      stato = 403;
      return "<html><head><title>403 Forbidden</title></head></html>";
    case Guasto::nonIncorniciata:
      return "<html><body>Errore interno</body></html>";
    case Guasto::enorme:
      return incornicia("OK|1|" + QString(600 * 1024, u'x'));
    default:
      break;
  }
  const QString nome = r.percorso.mid(1);
  if (file.contains(nome)) {
    stato = statoFile.value(nome, 200);
    return file.value(nome);
  }
  return pagina(nome, r.valori);
}

QByteArray ServizioPresenzeFinto::pagina(const QString& nome, const QUrlQuery& q) {
  auto valore = [&q](const char* chiave) { return q.queryItemValue(QLatin1String(chiave), QUrl::FullyDecoded); };
  auto id = [&valore](const char* chiave) { return valore(chiave).toLongLong(); };
  if (nome == "insCentro.php") {
    const qint64 centro = valore("operazione") == "M" ? id("idpresenza") : ++ultimoId_;
    return incornicia(QStringLiteral("OK|%1|Centro registrato").arg(centro));
  }
  if (nome == "insUtente.php") {
    const QString cf = valore("codfiscale");
    if (cf.isEmpty()) return incornicia("KO|3|Codice fiscale mancante");
    if (!utenti_.contains(cf)) utenti_[cf] = ++ultimoId_;
    return incornicia(QStringLiteral("OK|%1|Utente registrato").arg(utenti_[cf]));
  }
  if (nome == "insContratto.php") {
    const qint64 qualContr = id("idqualcontr");
    if (!contrattiPerQualifica_.contains(qualContr)) {
      contrattiPerQualifica_[qualContr] = ++ultimoId_;
      statiContratti_[ultimoId_] = "A";
    }
    return incornicia(QStringLiteral("OK|%1|Contratto registrato").arg(contrattiPerQualifica_[qualContr]));
  }
  if (nome == "setContratto.php") {
    if (!statiContratti_.contains(id("id"))) return incornicia("KO|2|contratto non trovato");
    statiContratti_[id("id")] = valore("stato") + valore("deleted");
    return incornicia("OK|OK|Contratto aggiornato");
  }
  if (nome == "setDateContratto.php") return incornicia("OK|OK|Date aggiornate");
  if (nome == "checkContratto.php") {
    if (!statiContratti_.contains(id("id"))) return incornicia("contratto non trovato");
    return incornicia("OK|" + statiContratti_[id("id")].left(1) + "|stato");
  }
  if (nome == "changeCF.php") return incornicia("OK|1|Codice fiscale aggiornato");
  if (nome == "sendEMAIL_Credenziali.php") return incornicia(rispostaEmail);
  if (nome == "sendSMS_Credenziali.php") return rispostaSms.toUtf8();
  if (nome == "getPresenze.php" || nome == "getTotali.php") {
    const auto& elenco = nome == "getPresenze.php" ? presenze : compensi;
    const QStringList record = elenco.value(id(nome == "getPresenze.php" ? "idcontratto" : "idContratto"));
    QString payload = "|";
    for (const QString& r : record) payload += r + "*";
    return incornicia(payload);
  }
  if (nome == "setPresenze.php") return conferma(presenze, id("idpresenza"));
  if (nome == "setTotale.php") return conferma(compensi, id("idImporto"));
  if (nome == "sendSMS/creditoResiduoSMS.php") return QByteArray::number(creditoSMS);
  if (nome == "sendSMS/decrementaSMS.php") {
    --creditoSMS;
    return "OK";
  }
  if (nome == "sendSMS/sms.php") {
    smsInoltrati << valore("messaggio");
    return "OK";
  }
  return "pagina sconosciuta";
}

QByteArray ServizioPresenzeFinto::conferma(QMap<qint64, QStringList>& elenco, qint64 id) {
  if (confermeRifiutate.contains(id)) return incornicia("KO|5|Record non confermato");
  const QString prefisso = QString::number(id) + u'|';
  for (QStringList& record : elenco)
    record.erase(std::remove_if(record.begin(), record.end(), [&](const QString& r) { return r.startsWith(prefisso); }),
                 record.end());
  return incornicia("OK|1|Confermato");
}

}  // namespace brivanto::test
