#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// Amounts are INTEGER ten-thousandths of a euro; rates and quantities REAL;
// dates ISO text. The surcharge tables are read by year and region or
// comune (its id, or its cadastral code from the years the tables moved to
// it) for every receipt stored, and a national table holds every comune.
QList<Tabella> tabelleRitenute() {
  const QString id = dialetto::colonnaId();
  return {
      {QStringLiteral("aliquote"), id + QStringLiteral(", anno INTEGER NOT NULL, irpef REAL, irpef2 REAL, "
                                                       "deleted INTEGER NOT NULL DEFAULT 0")},
      {QStringLiteral("addREG"), id + QStringLiteral(", anno INTEGER NOT NULL, idREG INTEGER NOT NULL, "
                                                     "minimo INTEGER NOT NULL DEFAULT 0, massimo INTEGER NOT NULL "
                                                     "DEFAULT 0, aliquota REAL, deleted INTEGER NOT NULL DEFAULT 0"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS addREG_regione ON addREG (anno, idREG)")}},
      {QStringLiteral("addCOM"),
       id + QStringLiteral(", anno INTEGER NOT NULL, idCOM INTEGER NOT NULL DEFAULT 0, codCatastale TEXT ") +
           dialetto::senzaMaiuscole() +
           QStringLiteral(", minimo INTEGER NOT NULL DEFAULT 0, massimo INTEGER NOT NULL DEFAULT 0, aliquota REAL, "
                          "deleted INTEGER NOT NULL DEFAULT 0"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS addCOM_comune ON addCOM (anno, idCOM)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS addCOM_catastale ON addCOM (anno, codCatastale)")}},
      {QStringLiteral("esenzioniCOM"),
       id + QStringLiteral(", anno INTEGER NOT NULL, idCOM INTEGER NOT NULL DEFAULT 0, codCatastale TEXT ") +
           dialetto::senzaMaiuscole() +
           QStringLiteral(", importo INTEGER NOT NULL DEFAULT 0, imponibile INTEGER NOT NULL DEFAULT 0, "
                          "deleted INTEGER NOT NULL DEFAULT 0"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS esenzioniCOM_comune ON esenzioniCOM (anno, idCOM)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS esenzioniCOM_catastale ON esenzioniCOM (anno, codCatastale)")}},
      // One attendance record: a day worked on a qualification row.
      {QStringLiteral("presenze"),
       id + QStringLiteral(
                ", idDip INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0, "
                "idQualContr INTEGER NOT NULL DEFAULT 0, giorno TEXT, totale REAL NOT NULL DEFAULT 0, "
                "iOre INTEGER NOT NULL DEFAULT 0, iMin INTEGER NOT NULL DEFAULT 0, fOre INTEGER NOT NULL DEFAULT 0, "
                "fMin INTEGER NOT NULL DEFAULT 0, unitaMisura TEXT, noteAgg TEXT, sorgente TEXT, "
                "incassato INTEGER NOT NULL DEFAULT 0, idRicevuta INTEGER DEFAULT 0, "
                "idPresenze INTEGER NOT NULL DEFAULT 0, tipo TEXT, ore TEXT, minuti TEXT, "
                "deleted INTEGER NOT NULL DEFAULT 0")},
  };
}

}  // namespace brivanto
