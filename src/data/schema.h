#pragma once

#include <QString>

namespace brivanto {

class AmbienteDati;

// Creates every table the program uses that the database file lacks, in one
// write transaction; on a new file it also records the structure version in
// `ver`. Running it again on a complete file changes nothing. False with a
// message in errore when the engine refused a statement.
bool preparaSchema(AmbienteDati& ambiente, const QString& versione, QString& errore);

}  // namespace brivanto
