#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

// The services paid by the receipts, for SportRick: one ";" line per
// service listed in a receipt's detail.
namespace brivanto {

// The fields of one service as the receipt's detail lists it ("Nuoto:
// 120,00 € (0,50 € x 240 minuti)"): activity, total, and with a unit amount
// the unit amount, the quantity and the unit ("" when the quantity has
// none); without one, the activity, the total and one empty field. The
// activity's name may hold anything, ": " and " € " included: the amount
// and the unit part are read from the end.
QStringList campiServizio(const QString& voce);

// Report 18: the file Exports/repExportSportRick_<stamp>.csv, opened when
// written. None when no receipt matches (after the message) or the file
// could not be written.
std::optional<QString> exportSportRick(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
