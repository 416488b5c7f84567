#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// The report models: the built-in reports (idReport 1 to 22) and the
// personal ones (idReport 0) with their fields, the catalogue of those
// fields; the exports' codes; the texts of the documents' mail and the
// record of what was sent.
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
      // The fields a personal report may show, shipped with the program.
      {QStringLiteral("campiReport"),
       id + QStringLiteral(", nome TEXT, tabella TEXT, campo TEXT, somma INTEGER NOT NULL DEFAULT 0, joinT TEXT, "
                           "joinC TEXT, extraJoin TEXT, ExtraTabella TEXT, ") +
           vivo},
      // The subject and body of the mail of each kind of document (R, C, V,
      // U): at most one row per kind.
      {QStringLiteral("ModelliEmail"), id + QStringLiteral(", tipo TEXT NOT NULL, oggetto TEXT, testo TEXT")},
      // Every document that went out by mail: its kind, the receipt, page or
      // collaborator (U) it is, the file sent, the address and when.
      {QStringLiteral("invioDocumenti"),
       id + QStringLiteral(", tipo TEXT NOT NULL, idDocumento INTEGER NOT NULL DEFAULT 0, nomeFile TEXT, "
                           "indirizzo TEXT, dataInvio TEXT, idUtente INTEGER NOT NULL DEFAULT 0"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS invioDocumenti_documento ON invioDocumenti (tipo, idDocumento)")}},
  };
}

}  // namespace brivanto
