#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"
#include "money.h"
#include "parametri_report.h"

// What the reports share beyond the page frame: reading their rows and the
// cells of a shaded row.
namespace brivanto {

class QuerySlot;
struct QueryReport;

// Runs a report's query (of contracts, payslips, attendance) on the
// report's own cursor. False, after telling the user why, when the engine
// refused it.
bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QString& sql, const QVariantList& valori);
// A query of receipts whose period may not have been read: its reason is
// told instead and nothing runs.
bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QueryReport& q, const EsitoSemplice& periodo);

// The first month, as yyyymm, of a report laid out by months: September
// of the chosen sports year, else January of the chosen year; none when
// neither can be read.
std::optional<int> primoMeseReport(const ParametriReport& p);

// A cell aligned "left", "right" or "center", shaded grey when asked; the
// content goes in as given (escape database text first).
QString cellaOmbreggiata(const char* allineamento, const QString& contenuto, bool ombra);

// The totals row of a table by months, in the colours of the header:
// "TOTALE", each column's total, and their sum.
QString rigaTotaliColonne(const QList<Money>& totali);

}  // namespace brivanto
