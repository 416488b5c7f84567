#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

QList<Tabella> tabelleImpostazioni() {
  return {
      {QStringLiteral("ver"), QStringLiteral("num TEXT NOT NULL")},
      {QStringLiteral("setup"), dialetto::colonnaId() + QStringLiteral(", chiave TEXT NOT NULL UNIQUE, valore TEXT")},
  };
}

}  // namespace brivanto
