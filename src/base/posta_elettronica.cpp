/*
 * Composes a mail message as the bytes to be sent. Header values first lose their line breaks,
 * then the subject and attachment names are encoded if they are not printable ASCII, while bodies
 * and files become base64 lines. Without attachments the text part's own headers simply continue
 * the message's; with them, a multipart header names a boundary and each part follows its
 * delimiter. Message-ID and boundary are drawn anew on each call, so equal input does not give
 * equal bytes.
 */
#include "posta_elettronica.h"

#include <QUrl>
#include <QUuid>
#include <utility>

namespace brivanto {

namespace {

constexpr int lunghezzaRigaBase64 = 76;

QString senzaACapo(QString valore) {
  return valore.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

bool asciiStampabile(const QString& testo) {
  for (QChar c : testo)
    if (c.unicode() < 32 || c.unicode() > 126) return false;
  return true;
}

// Encoded words (RFC 2047) when the text needs them, each short enough for
// its own folded line and cut between whole characters.
QByteArray intestazioneTesto(const QString& testo) {
  if (asciiStampabile(testo)) return testo.toLatin1();
  // 45 bytes become 60 base64 characters, and the 12 of "=?UTF-8?B?" and "?=" make 72, within the
  // 75 that RFC 2047 allows an encoded word.
  constexpr qsizetype bytePerParola = 45;
  QList<QByteArray> parole;
  QByteArray parte;
  for (qsizetype i = 0; i < testo.size();) {
    // A surrogate pair is taken as one character: converted half by half it would not give valid
    // UTF-8.
    const qsizetype lunghezza = testo[i].isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
    const QByteArray carattere = testo.mid(i, lunghezza).toUtf8();
    if (parte.size() + carattere.size() > bytePerParola) parole << std::exchange(parte, {});
    parte += carattere;
    i += lunghezza;
  }
  parole << parte;
  QByteArray codificato;
  for (const QByteArray& p : parole)
    codificato += (codificato.isEmpty() ? "" : "\r\n ") + QByteArrayLiteral("=?UTF-8?B?") + p.toBase64() + "?=";
  return codificato;
}

QByteArray base64ARighe(const QByteArray& dati) {
  const QByteArray codificati = dati.toBase64();
  QByteArray righe;
  for (qsizetype i = 0; i < codificati.size(); i += lunghezzaRigaBase64)
    righe += codificati.mid(i, lunghezzaRigaBase64) + "\r\n";
  return righe;
}

QByteArray dominio(const QString& indirizzo) {
  const qsizetype chiocciola = indirizzo.lastIndexOf(QLatin1Char('@'));
  return chiocciola < 0 ? QByteArrayLiteral("localhost") : indirizzo.mid(chiocciola + 1).toLatin1();
}

// A file name as a quoted parameter: RFC 2231 when it is not plain ASCII.
QByteArray parametroNome(const char* parametro, const QString& nome) {
  QString pulito = senzaACapo(nome);
  // A quote would end the quoted parameter early and a backslash would escape the character after
  // it, so both are dropped from the name.
  pulito.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
  if (asciiStampabile(pulito)) return parametro + QByteArrayLiteral("=\"") + pulito.toLatin1() + '"';
  return parametro + QByteArrayLiteral("*=UTF-8''") + QUrl::toPercentEncoding(pulito);
}

QByteArray tipoAllegato(const QString& nome) {
  return nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? QByteArrayLiteral("application/pdf")
                                                                    : QByteArrayLiteral("application/octet-stream");
}

// The blank line closes the headers, so nothing but the body may follow this part's last header.
// base64ARighe ends each line it writes with a line break, which leaves the next delimiter at the
// start of a line.
QByteArray parteTesto(const MessaggioPosta& m) {
  return QByteArrayLiteral("Content-Type: ") +
         (m.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8") +
         "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64ARighe(m.corpo.toUtf8());
}

QByteArray parteAllegato(const AllegatoPosta& a) {
  return "Content-Type: " + tipoAllegato(a.nome) + "; " + parametroNome("name", a.nome) +
         "\r\nContent-Disposition: attachment; " + parametroNome("filename", a.nome) +
         "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64ARighe(a.dati);
}

}  // namespace

QByteArray testoMessaggio(const MessaggioPosta& m, const QDateTime& data) {
  QStringList destinatari;
  for (const QString& d : m.destinatari) destinatari << senzaACapo(d);
  const QString mittente = senzaACapo(m.mittente);
  QByteArray t;
  const auto intestazione = [&t](const char* nome, const QByteArray& valore) {
    t += nome + QByteArrayLiteral(": ") + valore + "\r\n";
  };
  intestazione("Date", data.toString(Qt::RFC2822Date).toLatin1());
  intestazione("From", mittente.toUtf8());
  intestazione("To", destinatari.join(QStringLiteral(", ")).toUtf8());
  if (!m.rispondiA.isEmpty()) intestazione("Reply-To", senzaACapo(m.rispondiA).toUtf8());
  intestazione("Subject", intestazioneTesto(senzaACapo(m.oggetto)));
  intestazione("Message-ID",
               '<' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + dominio(mittente) + '>');
  intestazione("MIME-Version", "1.0");
  if (m.allegati.isEmpty()) return t + parteTesto(m);
  // Base64 has no underscore, so "=_" keeps the boundary from ever matching a line of an encoded
  // body.
  const QByteArray confine = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  intestazione("Content-Type", "multipart/mixed; boundary=\"" + confine + '"');
  t += "\r\n--" + confine + "\r\n" + parteTesto(m);
  for (const AllegatoPosta& a : m.allegati) t += "--" + confine + "\r\n" + parteAllegato(a);
  // The two hyphens after the boundary mark the end of the last part.
  return t + "--" + confine + "--\r\n";
}

}  // namespace brivanto
