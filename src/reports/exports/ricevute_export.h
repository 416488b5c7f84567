#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "cornice_report.h"

// What the accounting exports share: the receipts of the launcher's choices
// read once with the collaborator and the centre, the lines of their ";"
// files, and the message of a selection without receipts.
namespace brivanto {

class QuerySlot;

// The clauses of the launcher's choices on receipts: the user's centres and
// sites, the centre, site, contract type, collaborator and period.
void filtriRicevuteExport(const Contesto& c, const ParametriReport& p, QueryReport& q, EsitoSemplice& periodo);
// With a cost centre chosen: contracts with a line of that cost centre,
// each receipt once however many lines carry it.
void filtroCentroCostoContratto(const ParametriReport& p, QueryReport& q);

// The receipts of live contracts of live collaborators, with the contract's
// centre, the collaborator's comune and province (blank where he has none:
// his receipts are still exported), restricted by the user's centres and
// sites, the launcher's centre, site, contract type, collaborator and
// period. `ordine`: the "order by" list.
QueryReport queryRicevuteExport(const Contesto& c, const ParametriReport& p, const QString& ordine,
                                EsitoSemplice& periodo);

// The message of a selection that holds no receipt.
void nessunaRicevuta(const Contesto& c);

}  // namespace brivanto
