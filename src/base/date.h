#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>

// Every date conversion of the program in one place: the values SQL stores
// (ISO text), the forms users read and type ("dd/mm/yyyy"), month names and
// the calendar reckonings of contracts and receipts.
namespace brivanto {

class Orologio;

// The SQL value of a date: ISO text "yyyy-mm-dd", null for an empty date.
QVariant valoreData(const QDate& data);
// The first day of the year and of the next, as SQL values: a stored date d
// is in the year when first <= d < next.
QVariantList limitiAnno(int anno);
// The SQL value of a moment: "yyyy-mm-dd hh:mm:ss", null when invalid.
QVariant valoreDataOra(const QDateTime& momento);
// The SQL value of a time of day: "hh:mm:ss", null when invalid.
QVariant valoreOra(const QTime& ora);
// A stored date (ISO text, with or without a time) back to a QDate.
QDate leggiData(const QVariant& valore);
// A stored moment ("yyyy-mm-dd hh:mm:ss") back to a QDateTime.
QDateTime leggiDataOra(const QVariant& valore);
// A stored time of day ("hh:mm:ss") back to a QTime.
QTime leggiOra(const QVariant& valore);

// A date typed or stored as text: "dd/mm/yyyy", "d/m/yyyy", "dd-mm-yyyy",
// "yyyy-mm-dd" or "yyyy/mm/dd", each with or without a time after a blank.
// Invalid when it is none of these.
QDate leggiDataTesto(const QString& testo);
// "dd/mm/yyyy" of a date; "" for an empty one.
QString testoData(const QDate& data);
// "ddmmyyyy" of a date, the form of the telematic files; "" for an empty one.
QString testoDataCompatta(const QDate& data);
// A date written "ddmmyyyy": eight digits and nothing else; invalid otherwise.
QDate leggiDataCompatta(const QString& testo);
// "dd/mm/yyyy hh:mm:ss" of a moment.
QString testoDataOra(const QDateTime& momento);
// A date typed into a field: any form `leggiDataTesto` reads, or eight
// digits read as day, month and year ("15031990" is 15/03/1990).
QDate leggiDataDigitata(const QString& testo);
// "dd/mm/yyyy" when the typed text reads as a date, else the text unchanged.
QString formatData(const QString& testo);
// What a field says of a date it cannot read: the forms it takes.
inline const QString testoDataNonValida = QStringLiteral(
    "La data indicata non è valida!\r\n\r\nScrivere la data come giorno/mese/anno (per esempio 15/03/1990) "
    "oppure con le sole cifre (15031990).");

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
