#pragma once

#include <QString>
#include <QVariantList>

#include "contesto_programma.h"
#include "esito.h"

// What the reports share beyond the page frame: reading their rows and the
// cells of a shaded row.
namespace brivanto {

class QuerySlot;
struct QueryReport;

// Runs a report's query on the report's own cursor. False, after telling
// the user why, when the engine refused it.
bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QString& sql, const QVariantList& valori);
// The same for a query whose period could not be read: its reason is told
// instead and nothing runs.
bool leggiRigheReport(const Contesto& c, QuerySlot& slot, const QueryReport& q, const EsitoSemplice& periodo);

// A cell aligned "left", "right" or "center", shaded grey when asked; the
// content goes in as given (escape database text first).
QString cellaOmbreggiata(const char* allineamento, const QString& contenuto, bool ombra);

}  // namespace brivanto
