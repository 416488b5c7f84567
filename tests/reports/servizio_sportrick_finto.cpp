/*
 * Answers HTTP requests on the loopback interface with prepared XML, and builds that XML. Each
 * request reaches rispondi, which logs it in richieste before it looks at guasto, so a dropped or
 * failed request is still recorded. Unless a fault is set, the path picks the body from documenti,
 * and the connection closes after one reply. The record builders return only the inner fields, and
 * documentoSR wraps each record in its element and the whole in the root. Text is joined without
 * escaping, so callers pass it ready for XML.
 */
#include "servizio_sportrick_finto.h"

#include <QTcpSocket>

#include "gzip_prova.h"
#include "richieste_http_prova.h"

namespace brivanto::test {

ServizioSportRickFinto::ServizioSportRickFinto() {
  // Port 0 lets the system choose a free port, so base() has a real port only after this call.
  server_.listen(QHostAddress::LocalHost, 0);
  accettaRichieste(server_, this, [this](QTcpSocket* s, const QByteArray& r) { rispondi(s, r); });
}

QString ServizioSportRickFinto::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

void ServizioSportRickFinto::rispondi(QTcpSocket* s, const QByteArray& testo) {
  // The second word of the request line is the target; value(1) gives an empty array when there is
  // none.
  const QByteArray obiettivo = testo.split(' ').value(1);
  const qsizetype punto = obiettivo.indexOf('?');
  Richiesta r;
  // The leading "/" is dropped: in "/a/b?x=1" the "?" is at 4, so mid(1, 3) gives "a/b".
  r.percorso = QString::fromUtf8(punto < 0 ? obiettivo.mid(1) : obiettivo.mid(1, punto - 1));
  if (punto >= 0) r.valori = QUrlQuery(QString::fromUtf8(obiettivo.mid(punto + 1)));
  richieste << r;
  // abort() closes at once with no status line, so the client sees a network error and not an HTTP
  // one.
  if (guasto == Guasto::connessioneCaduta) {
    s->abort();
    return;
  }
  if (guasto == Guasto::compresso40MB) {
    const bool gzip = chiedeGzip(testo);
    // Content-Length below is the size of the body as sent, so with gzip it is the compressed
    // size.
    const QByteArray corpo = gzip ? gzipDiZeri(40) : QByteArray(40 * 1024 * 1024, '\0');
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n" +
             QByteArray(gzip ? "Content-Encoding: gzip\r\n" : "") + "Content-Length: " +
             QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
    s->disconnectFromHost();
    return;
  }
  int stato = documenti.contains(r.percorso) ? 200 : 404;
  QByteArray corpo = documenti.value(r.percorso, "<html><body>Not Found</body></html>");
  // Set after the lookup, so it replaces the reply of a known path as well as the 404.
  if (guasto == Guasto::errore500) {
    stato = 500;
    corpo = "<html><body>Errore interno</body></html>";
  }
  s->write("HTTP/1.1 " + QByteArray::number(stato) + " X\r\nContent-Type: application/xml; charset=utf-8\r\n" +
           "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
  // Unlike abort(), this lets the pending bytes go out before the socket closes.
  s->disconnectFromHost();
}

QByteArray documentoSR(const char* radice, const char* elemento, const QList<QByteArray>& record) {
  // Starting from a QByteArray makes each + a concatenation; two plain C strings cannot be added.
  QByteArray d = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<") + radice +
                 " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns=\"http://schemas.datacontract.org/2004/07/SportRick\">\n";
  for (const QByteArray& r : record) d += QByteArray("  <") + elemento + ">" + r + "</" + elemento + ">\n";
  return d + "</" + radice + ">\n";
}

QByteArray intestazioneSR(const char* id, const char* nome, const char* deleted) {
  return QByteArray("<id>") + id + "</id><nome>" + nome + "</nome><deleted>" + deleted + "</deleted>";
}

// The tag is "ID" here and "id" in the other records, and XML names are case sensitive. The code
// derives from the id: "1" gives "C1".
QByteArray attivitaSR(const char* id, const char* nome) {
  return QByteArray("<ID>") + id + "</ID><nome>" + nome + "</nome><codice>C" + id + "</codice>";
}

QByteArray compensoSR(const char* id, const char* operatore, const char* attivita, const char* intestazione,
                      const char* importo, const char* minuti, const char* turni, const char* criterio) {
  return QByteArray("<id>") + id + "</id><idOperatore>" + operatore + "</idOperatore><idAttivita>" + attivita +
         "</idAttivita><idIntestazione>" + intestazione + "</idIntestazione><importo>" + importo +
         "</importo><minuti>" + minuti + "</minuti><turni>" + turni + "</turni><criterio>" + criterio +
         "</criterio>";
}

}  // namespace brivanto::test
