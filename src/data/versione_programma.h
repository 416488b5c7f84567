#pragma once

#include <QString>

namespace brivanto {

// The running version as "M.mm.rrr" (for example "2.11.003"); versions of
// this form compare correctly as text.
QString versioneProgramma();

}  // namespace brivanto
