#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

// The Athena exports: ";" files in the exports folder, opened when written.
namespace brivanto {

// Report 17: one line per receipt of the launcher's choices, its amounts by
// tax band, reimbursements, net and payment mode, by collaborator, period
// and centre. The file's path, or none (the user was told why).
std::optional<QString> exportAthenaRicevute(const Contesto& c, const ParametriReport& p);

// Report 21: one line per SportRick compensation that a receipt of the
// launcher's choices paid; without any, a message and no file.
std::optional<QString> exportAthenaQualifiche(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
