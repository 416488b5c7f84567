#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

QList<Tabella> tabellePostazioni() { return {}; }

}  // namespace brivanto
