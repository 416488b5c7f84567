/*
 * Turns dates, moments and times into text and back, in the SQL form and in day-first forms. The
 * main writers share campiFissi, while the readers rely on Qt's parsing, so text that is no real
 * date comes back as an invalid value and not as an error. Typed text is tried with separators
 * first and as bare digits after. The functions at the end reckon months and periods. Nothing
 * changes between calls, and the current moment comes from the clock passed in.
 */
#include "date.h"

#include <initializer_list>

#include "funzioni_testo.h"
#include "orologio.h"

namespace brivanto {

namespace {

const QString formatoSqlDataOra = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString formatoOra = QStringLiteral("HH:mm:ss");
const QString formatoData = QStringLiteral("dd/MM/yyyy");
const QString formatoCompatto = QStringLiteral("ddMMyyyy");

// A null that still carries the string type, so an absent date has the same type as a written one.
QVariant testoNullo() { return QVariant(QMetaType::fromType<QString>()); }

// Years of four digits are written digit by digit, without QDate::toString,
// which goes through the calendar and the locale: the statements and the
// pages of a run of receipts write many dates. Other years keep Qt's form.
bool quattroCifre(const QDate& data) { return data.year() >= 1 && data.year() <= 9999; }

// A number in a field of so many digits, zeros in front, and the character
// that follows it (none after the last field).
struct Campo {
  int valore, cifre;
  char16_t dopo = 0;
};

QString campiFissi(std::initializer_list<Campo> campi) {
  qsizetype lunghezza = 0;
  for (const Campo& c : campi) lunghezza += c.cifre + (c.dopo ? 1 : 0);
  // The text starts uninitialized, so the length summed above must match exactly what the loop
  // writes.
  QString testo(lunghezza, Qt::Uninitialized);
  QChar* p = testo.data();
  for (const Campo& c : campi) {
    // Fills each field from its last digit backwards: 7 in two digits gives "07". The value must
    // not be negative, and digits beyond the width are lost.
    for (int i = c.cifre - 1, n = c.valore; i >= 0; --i, n /= 10) p[i] = QChar(u'0' + n % 10);
    p += c.cifre;
    if (c.dopo) *p++ = QChar(c.dopo);
  }
  return testo;
}

QString sqlDataOra(const QDateTime& momento) {
  const QDate d = momento.date();
  const QTime t = momento.time();
  // An invalid moment would also end here, its year being outside the range; the callers rule it
  // out first. Fractions of a second are not written.
  if (!quattroCifre(d)) return momento.toString(formatoSqlDataOra);
  return campiFissi({{d.year(), 4, u'-'},
                     {d.month(), 2, u'-'},
                     {d.day(), 2, u' '},
                     {t.hour(), 2, u':'},
                     {t.minute(), 2, u':'},
                     {t.second(), 2}});
}

}  // namespace

QVariant valoreData(const QDate& data) {
  if (!data.isValid()) return testoNullo();
  if (!quattroCifre(data)) return QVariant(data.toString(Qt::ISODate));
  return QVariant(campiFissi({{data.year(), 4, u'-'}, {data.month(), 2, u'-'}, {data.day(), 2}}));
}

// For 2024 these are "2024-01-01" and "2025-01-01". With an open upper end, a stored "2024-12-31
// 18:00:00" still compares below the second bound as text.
QVariantList limitiAnno(int anno) { return {valoreData(QDate(anno, 1, 1)), valoreData(QDate(anno + 1, 1, 1))}; }

QVariant valoreDataOra(const QDateTime& momento) {
  return momento.isValid() ? QVariant(sqlDataOra(momento)) : testoNullo();
}

QVariant valoreOra(const QTime& ora) { return ora.isValid() ? QVariant(ora.toString(formatoOra)) : testoNullo(); }

QDate leggiData(const QVariant& valore) {
  if (valore.isNull()) return {};
  // Ten characters are the date part: "2024-03-15 10:20:30" is read as "2024-03-15".
  return QDate::fromString(valore.toString().left(10), Qt::ISODate);
}

QDateTime leggiDataOra(const QVariant& valore) { return QDateTime::fromString(valore.toString(), formatoSqlDataOra); }

QTime leggiOra(const QVariant& valore) { return QTime::fromString(valore.toString(), formatoOra); }

QDate leggiDataTesto(const QString& testo) {
  // A time after the date does not count.
  const QString t = testo.trimmed().section(u' ', 0, 0);
  // The first form that gives a valid date wins. With slashes the day comes before the month, so
  // "03/04/2024" is 3 April.
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
    const QDate d = QDate::fromString(t, QLatin1String(formato));
    if (d.isValid()) return d;
  }
  return {};
}

QString testoData(const QDate& data) {
  if (!data.isValid() || !quattroCifre(data)) return data.toString(formatoData);
  return campiFissi({{data.day(), 2, u'/'}, {data.month(), 2, u'/'}, {data.year(), 4}});
}

QString testoDataCompatta(const QDate& data) { return data.toString(formatoCompatto); }

QDate leggiDataCompatta(const QString& testo) {
  if (testo.size() != 8 || !soloCifre(testo)) return {};
  // Eight digits may still name no day: "31022024" gives an invalid date.
  return QDate::fromString(testo, formatoCompatto);
}

QString testoDataOra(const QDateTime& momento) {
  if (!momento.isValid() || !quattroCifre(momento.date())) return momento.toString(formatoData + u' ' + formatoOra);
  const QDate d = momento.date();
  const QTime t = momento.time();
  return campiFissi({{d.day(), 2, u'/'},
                     {d.month(), 2, u'/'},
                     {d.year(), 4, u' '},
                     {t.hour(), 2, u':'},
                     {t.minute(), 2, u':'},
                     {t.second(), 2}});
}

QDate leggiDataDigitata(const QString& testo) {
  const QDate d = leggiDataTesto(testo);
  // Trimmed here because leggiDataCompatta counts the characters, and a blank at either end would
  // make it refuse the text.
  return d.isValid() ? d : leggiDataCompatta(testo.trimmed());
}

QString formatData(const QString& testo) {
  const QDate d = leggiDataDigitata(testo);
  return d.isValid() ? testoData(d) : testo;
}

QString adesso(const Orologio& orologio) {
  const QDateTime momento = orologio.adesso();
  return momento.isValid() ? sqlDataOra(momento) : QString();
}

QString nomeMese(int mese) {
  static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

QString ultimoGiornoMese(int mese, const QString& anno) {
  switch (mese) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return QStringLiteral("31");
    case 2:
      // Qt's calendar decides the leap year: "2024" gives 29 and "2023" gives 28, as does a year
      // that cannot be read.
      return leggiDataTesto(QStringLiteral("29/02/") + anno).isValid() ? QStringLiteral("29") : QStringLiteral("28");
    // Any number outside 1 to 12 also ends here.
    default:
      return QStringLiteral("30");
  }
}

QDate finePeriodoPrecedente(const QDate& data, int mesi) {
  // Starting from the first of the month keeps addMonths from shortening the day. For 15/03/2024
  // and 3 months: 01/03/2024, back two months to 01/01/2024, less one day.
  return QDate(data.year(), data.month(), 1).addMonths(1 - mesi).addDays(-1);
}

int mesiTraDate(const QDate& inizio, const QDate& fine) {
  // Counts calendar months and ignores the days: 31/01 to 01/02 is one step, 10/01 to 20/01 none.
  const int passi = (fine.year() * 12 + fine.month()) - (inizio.year() * 12 + inizio.month());
  if (passi < 0) return 0;
  // From 01/01/2024 to 31/12/2024 there are 11 steps, plus one for the full last month: 12. The
  // day after `fine` being a first finds the month's end whatever its length.
  return passi + (inizio.day() == 1 && fine.addDays(1).day() == 1 ? 1 : 0);
}

}  // namespace brivanto
