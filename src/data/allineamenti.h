#pragma once

#include <QList>
#include <optional>

// Recalculations that bring rows written under older rules into line with
// the current model. Each is one write: all of it or nothing (the write
// slot told the user why); no value or false when it failed.
namespace brivanto {

class AmbienteDati;

// Every receipt whose month name is one of the twelve takes its number
// (1 to 12) in NumMeseRif. A receipt whose name is none of them keeps its
// number: its id is returned, for the caller to report.
std::optional<QList<qint64>> allineaNumMeseRif(AmbienteDati& db);

// The cost centre "non definito" (added when missing; a deleted one counts)
// goes to every contract row (and contract, where the table still has the
// column) that has none. Its id.
std::optional<qint64> allineaCcostiNonDefinito(AmbienteDati& db);

// The budget forecast of contract rows (collaborator 0: all): the average
// units of the contract's paid lines, rounded to a whole number half to
// even, where it is above 1; 1 otherwise. Flat-rate refunds keep 1.
bool allineaPrevBudget(AmbienteDati& db, qint64 idDip);

}  // namespace brivanto
