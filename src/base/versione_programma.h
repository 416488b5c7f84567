#pragma once

#include <QString>

namespace brivanto {

// The running version as "M.mm.rrr" (for example "2.11.003").
QString versioneProgramma();
// The same numbers without leading zeros ("2.11.3"), as some documents
// write it.
QString versioneNumeri();

// Compares two versions number by number ("10.00.000" is newer than
// "3.01.000"): negative, 0 or positive as a is older than, equal to or newer
// than b. A missing or unreadable number counts as 0.
int confrontaVersioni(const QString& a, const QString& b);

}  // namespace brivanto
