#include "risposta_web.h"

#include "funzioni_testo.h"

namespace brivanto {

RispostaWEB rispostaWEB(const QString& corpo) {
  if (corpo.contains(QStringLiteral("mysql_connect()"))) return {EsitoWEB::occupato, {}};
  if (!corpo.contains(QStringLiteral("START")) || !corpo.contains(QStringLiteral("END"))) return {};
  const QString dopoInizio = corpo.mid(6);
  // The frame closes at the last "END": a note may hold the word too, and
  // cutting there would drop the records after it.
  const qsizetype fine = dopoInizio.lastIndexOf(QStringLiteral("END"));
  return {EsitoWEB::incorniciata,
          testoComposto(fine < 0 ? dopoInizio : dopoInizio.left(qMax<qsizetype>(0, fine - 1)))};
}

QList<QStringList> recordMultipli(QString payload) {
  if (payload.startsWith(u'|')) payload.remove(0, 1);
  payload.remove(u'\n').remove(u'\r');
  const QStringList pezzi = payload.split(u'*');
  QList<QStringList> record;
  if (pezzi.size() < 2) return record;
  for (qsizetype i = 0; i + 1 < pezzi.size(); ++i) record << pezzi[i].split(u'|');
  return record;
}

QString cellulareWEB(QString cellulare) {
  if (cellulare.startsWith(u'+')) cellulare.remove(0, 3);
  if (cellulare.startsWith(QStringLiteral("00"))) cellulare.remove(0, 4);
  return cellulare;
}

QString qualificaWEB(QString qualifica) { return qualifica.remove(QStringLiteral("[] ")).trimmed(); }

}  // namespace brivanto
