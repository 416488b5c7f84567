#pragma once

#include <QString>

#include "cu_fornitura.h"
#include "esito.h"

namespace brivanto {

// Reads a telematic CU supply, ours or another program's, into `fornitura`
// and gives its model year ("20" and the two digits of the supply code).
// The recipients are replaced by the file's D and H pairs; record B gives
// the representative and makes the agent its own sender; the first pair
// gives the agent. A file of fewer than three lines or without record A
// first is no supply: no recipients and an empty year. A file that cannot
// be read, a record of the wrong length or a value that is not what its
// field holds is refused with the line, and `fornitura` is left as it was.
Esito<QString> leggiFornituraCU(const QString& percorso, FornituraCU& fornitura);

}  // namespace brivanto
