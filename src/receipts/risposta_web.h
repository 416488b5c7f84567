#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brivanto {

// How the web attendance service answered.
enum class EsitoWEB {
  occupato,         // its database is busy ("mysql_connect()" in the body)
  incorniciata,     // "START|" payload "|END"
  nonIncorniciata,  // anything else: an error page, an empty body
};

struct RispostaWEB {
  EsitoWEB esito = EsitoWEB::nonIncorniciata;
  QString payload;
};

// Takes the payload out of a body framed by "START|" and "|END", composed
// (a letter and its combining accent as the one accented letter).
RispostaWEB rispostaWEB(const QString& corpo);

// Records of a download: records end with "*", fields are split on "|".
QList<QStringList> recordMultipli(QString payload);

// The mobile number as the service wants it: without "+" and a two-digit
// country code, or without "00" and a two-digit country code.
QString cellulareWEB(QString cellulare);

// A qualification without the empty "[] " marks, trimmed.
QString qualificaWEB(QString qualifica);

}  // namespace brivanto
