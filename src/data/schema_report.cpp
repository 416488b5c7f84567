#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// The report models: the built-in reports (idReport 1 to 22) and the
// personal ones (idReport 0) with their fields; the exports' codes.
QList<Tabella> tabelleReport() {
  const QString id = dialetto::colonnaId();
  const QString vivo = QStringLiteral("deleted INTEGER NOT NULL DEFAULT 0");
  return {
      {QStringLiteral("modelliReport"),
       id + QStringLiteral(", titolo TEXT, aggregazione TEXT DEFAULT 'D', valori TEXT DEFAULT 'R', "
                           "totali INTEGER NOT NULL DEFAULT 0, somma INTEGER NOT NULL DEFAULT 0, "
                           "idReport INTEGER NOT NULL DEFAULT 0, idUtente INTEGER NOT NULL DEFAULT 0, "
                           "centriBRV TEXT DEFAULT 'ALL', ") +
           vivo},
      {QStringLiteral("selfReports"),
       id + QStringLiteral(", idReport INTEGER NOT NULL DEFAULT 0, idCampo INTEGER NOT NULL DEFAULT 0, tipo TEXT, "
                           "ordine INTEGER NOT NULL DEFAULT 0, ") +
           vivo,
       {QStringLiteral("CREATE INDEX IF NOT EXISTS selfReports_modello ON selfReports (idReport)")}},
      // The Zucchetti G2 accounting codes of a centre; idCentro -1 holds
      // those of all centres.
      {QStringLiteral("G2Zucchetti"),
       id + QStringLiteral(", idCentro INTEGER NOT NULL, causale TEXT, conto TEXT, cdc TEXT, iva TEXT, pagamento TEXT"),
       {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS G2Zucchetti_centro ON G2Zucchetti (idCentro)")}},
  };
}

}  // namespace brivanto
