#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// Creates every table the program uses that the database file lacks, in one
// write transaction; on a new file it also records the structure version in
// `ver`. Running it again on a complete file changes nothing. Fails with the
// reason when the engine refused a statement.
EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione);

// On a server, what every schema of its database shares (the case-blind
// text type, the date functions), set up under the lock that lets one PC at
// a time do it, in a transaction of its own; nothing on SQLite. What is
// there already, also made by something that takes no lock of ours (a
// restored archive), is no error.
EsitoSemplice preparaServer(AmbienteDati& ambiente);

}  // namespace brivanto
