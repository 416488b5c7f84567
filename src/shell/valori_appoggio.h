#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "money.h"

// How the values of a staging table (exported by another system, typed as
// the export gave them) become the program's.
namespace brivanto {

// Tax codes and IBANs: without blanks, in capitals.
QString senzaSpazi(QString testo);

// "00000": a postal code of digits without its dash.
QString capAppoggio(const QString& testo);

// A date as the export gave it (a date, or a text the program reads), as a
// bound value; null when none.
QDate dataAppoggio(const QVariant& valore);
QVariant valoreDataAppoggio(const QVariant& valore);

// An amount as the export gave it: a number, or a text with a decimal
// comma or a decimal point.
std::optional<Money> importoAppoggio(const QVariant& valore);

// The sex a tax code gives: 'F' when the day of birth (its 10th and 11th
// characters) is above 40, else 'M'.
QString sessoDaCodiceFiscale(const QString& codice);

}  // namespace brivanto
