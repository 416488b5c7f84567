#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// The number of the last data-upgrade step (OPZ_GENFIX): a database made
// by this release starts past it.
inline constexpr int ultimoPassoGenerale = 71;

// Creates every table the program uses that the database file lacks, in one
// write transaction; on a new file it also records the structure version in
// `ver`, and the upgrade counter past the last step. The structure is read
// first without any lock: on a database in shape (every start but the first
// after a change) it writes nothing and waits for no one, but for the id
// counters moved past rows stored with ids of their own. Otherwise it takes
// the write lock and reads again under it; when another PC holds the lock
// (its start doing the same work) it waits its turn, up to two minutes, and
// fails only then. Fails with the reason when the engine refused a statement.
EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione);

// On a server, what every schema of its database shares (the case-blind
// text type, the date functions), set up under the lock that lets one PC at
// a time do it, in a transaction of its own, unless they are there as this
// program makes them; nothing on SQLite. What is
// there already, also made by something that takes no lock of ours (a
// restored archive), is no error.
EsitoSemplice preparaServer(AmbienteDati& ambiente);

// The same alignment within the write transaction the caller holds open
// (the update runs it together with its upgrade script): the tables the
// program's schema has and the database lacks are created, the columns it
// lacks added with the schema's type and default, the indexes made, and an
// index whose uniqueness differs from the schema's built again. Nothing the
// schema lacks is dropped but an index another one replaced. The first
// statement the engine refuses ends it with the reason, and the caller
// rolls everything back.
EsitoSemplice allineaStruttura(AmbienteDati& ambiente, const QString& versione);

// After rows came in with ids of their own (an upgrade step, a takeover, a
// script of master data), the next id of every table follows the highest
// one stored; the schema's own alignment does the same at every start.
// False, the write slot having told the user, when the engine refused.
bool allineaContatori(AmbienteDati& ambiente);

}  // namespace brivanto
