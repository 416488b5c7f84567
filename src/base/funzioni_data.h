#pragma once

#include <QDate>
#include <QString>

namespace brivanto {

class Orologio;

// Now as "yyyy-mm-dd hh:mm:ss", the form of the audit stamps.
QString adesso(const Orologio& orologio);
// "Gennaio" to "Dicembre"; "" for a number outside 1 to 12.
QString nomeMese(int mese);
// "28" to "31"; February has 29 days when "29/02/" + the year is a date.
QString ultimoGiornoMese(int mese, const QString& anno);
// The day before the first day of the period of `mesi` months that ends with
// the month of `data`: (15/03/2024, 3) gives 31/12/2023.
QDate finePeriodoPrecedente(const QDate& data, int mesi);
// Whole months from `inizio` to `fine`: the month steps between them, plus
// one when the period starts on a first and ends on a month's last day.
// A period that ends before it starts has 0 months.
int mesiTraDate(const QDate& inizio, const QDate& fine);

}  // namespace brivanto
