#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 6: the register of the live collaborators who have a live
// contract ending in the chosen year (and month), with their personal
// data, contacts, payment, bank account, federation and this year's
// compensation from other payers. The centre (with its contract type) and
// the site are separate tests on the collaborator's contracts, each within
// the user's centres and sites; a contract that meets one need not meet
// another. Written as repAnagrafico_<stamp>.html in the reports folder and
// opened. Its path; none when the rows cannot be read or the file cannot
// be written (the user was told).
std::optional<QString> reportAnagrafico(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
