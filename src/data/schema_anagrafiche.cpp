#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

QList<Tabella> tabelleAnagrafiche() { return {}; }

}  // namespace brivanto
