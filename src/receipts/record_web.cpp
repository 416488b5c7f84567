/*
 * Turns the raw text fields of one downloaded record into a typed attendance or amount. Small
 * readers each check one field and give none for a bad one; leggiPresenzaWEB and leggiCompensoWEB
 * read the fields first and then refuse the whole record if a checked one failed, so no half-read
 * record gets out.
 */
#include "record_web.h"

#include <QRegularExpression>

#include "date.h"

namespace brivanto {

namespace {

// A web id: a whole number above 0.
std::optional<qint64> idWeb(const QString& campo) {
  bool ok = false;
  const qint64 id = campo.trimmed().toLongLong(&ok);
  return ok && id > 0 ? std::optional(id) : std::nullopt;
}

// A number that is not negative, "." before its decimals; blank is 0.
std::optional<double> numero(const QString& campo) {
  static const QRegularExpression forma(QStringLiteral("^\\d+(\\.\\d+)?$"));
  const QString t = campo.trimmed();
  if (t.isEmpty()) return 0.0;
  return forma.match(t).hasMatch() ? std::optional(t.toDouble()) : std::nullopt;
}

// A whole number from 0 to the largest; blank is 0.
std::optional<int> intero(const QString& campo, int massimo) {
  const QString t = campo.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok && n >= 0 && n <= massimo ? std::optional(n) : std::nullopt;
}

// An amount with "." before its decimals.
std::optional<Money> importo(const QString& campo) {
  const QString t = campo.trimmed();
  if (t.contains(u',')) return std::nullopt;
  // Money::leggi is given a comma before the decimals: "12.50" goes in as "12,50".
  return Money::leggi(QString(t).replace(u'.', u','));
}

// "l'ora" becomes "l`ora"; the rest of the note, blanks included, stays.
QString nota(const QString& campo) { return QString(campo).replace(u'\'', u'`'); }

}  // namespace

std::optional<PresenzaWEB> leggiPresenzaWEB(const QStringList& campi) {
  static const QStringList unita = {QStringLiteral("hh"), QStringLiteral("gg"), QStringLiteral("lz"),
                                    QStringLiteral("pp"), QStringLiteral("ff")};
  // Must come first: the fields up to campi[13] are read below without further checks.
  if (campi.size() != 14) return std::nullopt;
  const auto id = idWeb(campi[0]), riga = idWeb(campi[1]);
  const QDate giorno = leggiDataTesto(campi[2].trimmed());
  const auto totale = numero(campi[3]), ore = numero(campi[11]), minuti = numero(campi[12]);
  const auto iOre = intero(campi[4], 23), iMin = intero(campi[5], 59), fOre = intero(campi[6], 23),
             fMin = intero(campi[7], 59);
  const QString codice = campi[8].trimmed().toLower();
  if (!id || !riga || !giorno.isValid() || !totale || !ore || !minuti || !iOre || !iMin || !fOre || !fMin ||
      !unita.contains(codice))
    return std::nullopt;
  PresenzaWEB p{*id, *riga, giorno, *totale, *iOre, *iMin, *fOre, *fMin, codice, campi[9], nota(campi[10]), *ore, *minuti};
  // The quantity may be 0 because the field was blank, as numero reads that as 0. A "gg" of 0.5
  // keeps its quantity and its hours.
  if (codice == QLatin1String("gg") && p.totale == 0) {
    p.totale = 1;
    p.ore = 0;
  }
  return p;
}

std::optional<CompensoWEB> leggiCompensoWEB(const QStringList& campi) {
  if (campi.size() != 6) return std::nullopt;
  const auto id = idWeb(campi[0]), riga = idWeb(campi[1]);
  const auto compenso = importo(campi[2]), rimborso = importo(campi[3]);
  if (!id || !riga || !compenso || !rimborso) return std::nullopt;
  return CompensoWEB{*id, *riga, *compenso, *rimborso, nota(campi[4])};
}

}  // namespace brivanto
