#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

// Creates `percorso`, which must not be there, empty and with the
// permissions `permessi` (0600, say), none of them taken away by the mask
// of the process: whatever program then writes into it, what it holds is
// never readable by more than those. The reason names the file.
EsitoSemplice creaFileVuoto(const QString& percorso, unsigned permessi);

}  // namespace brivanto
