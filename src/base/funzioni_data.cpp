/*
 * Stateless calendar helpers: the current time comes from the clock passed in, and the rest is
 * worked out from the arguments alone.
 */
#include "funzioni_data.h"

#include "funzioni_testo.h"
#include "orologio.h"

namespace brivanto {

QString adesso(const Orologio& orologio) {
  return orologio.adesso().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString nomeMese(int mese) {
  static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  // A month outside 1-12 gives an empty string rather than reading past the table.
  return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

QString ultimoGiornoMese(int mese, const QString& anno) {
  switch (mese) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return QStringLiteral("31");
    case 2:
      // Leap years are decided by whether 29 February of `anno` parses as a date.
      return leggiDataTesto(QStringLiteral("29/02/") + anno).isValid() ? QStringLiteral("29") : QStringLiteral("28");
    default:
      // Months outside 1-12 end here too and give "30".
      return QStringLiteral("30");
  }
}

QDate finePeriodoPrecedente(const QDate& data, int mesi) {
  // Counts back from the first of the month, so the day of `data` is irrelevant: 15 May 2024 with
  // 3 months goes to 1 March, then 29 February.
  return QDate(data.year(), data.month(), 1).addMonths(1 - mesi).addDays(-1);
}

int mesiTraDate(const QDate& inizio, const QDate& fine) {
  const int passi = (fine.year() * 12 + fine.month()) - (inizio.year() * 12 + inizio.month());
  if (passi < 0) return 0;
  // Both end months count only when the span runs from a first to a month's last day: 1 January to
  // 31 March gives 3, 15 January to 31 March gives 2.
  return passi + (inizio.day() == 1 && fine.addDays(1).day() == 1 ? 1 : 0);
}

}  // namespace brivanto
