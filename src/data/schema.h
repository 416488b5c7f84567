#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// The number of the last data-upgrade step (OPZ_GENFIX): a database made
// by this release starts past it.
inline constexpr int ultimoPassoGenerale = 68;

// Creates every table the program uses that the database file lacks, in one
// write transaction; on a new file it also records the structure version in
// `ver`, and the upgrade counter past the last step. Running it again on a complete file changes nothing. Fails with the
// reason when the engine refused a statement.
EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione);

}  // namespace brivanto
