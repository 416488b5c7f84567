#pragma once

#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

// The Alyante export: the receipts file (a head record and the amounts to
// book of each receipt) and the master-data file (one record per
// collaborator paid), two ";" files of one run with one stamp.
namespace brivanto {

// Report 22: the two files in the launcher's folder (or the exports
// folder), then the folder opened. Their paths, receipts first; none when
// nothing was written (no receipt, a file that could not be created: the
// user was told).
std::optional<QStringList> exportAlyante(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
