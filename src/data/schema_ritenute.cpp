#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// Amounts are INTEGER ten-thousandths of a euro; rates and quantities REAL;
// dates ISO text.
QList<Tabella> tabelleRitenute() {
  const QString id = dialetto::colonnaId();
  return {
      {QStringLiteral("aliquote"), id + QStringLiteral(", anno INTEGER NOT NULL, irpef REAL, irpef2 REAL, "
                                                       "deleted INTEGER NOT NULL DEFAULT 0")},
      {QStringLiteral("addREG"), id + QStringLiteral(", anno INTEGER NOT NULL, idREG INTEGER NOT NULL, "
                                                     "minimo INTEGER NOT NULL DEFAULT 0, massimo INTEGER NOT NULL "
                                                     "DEFAULT 0, aliquota REAL, deleted INTEGER NOT NULL DEFAULT 0")},
      {QStringLiteral("addCOM"),
       id + QStringLiteral(", anno INTEGER NOT NULL, idCOM INTEGER NOT NULL DEFAULT 0, codCatastale TEXT ") +
           dialetto::senzaMaiuscole() +
           QStringLiteral(", minimo INTEGER NOT NULL DEFAULT 0, massimo INTEGER NOT NULL DEFAULT 0, aliquota REAL, "
                          "deleted INTEGER NOT NULL DEFAULT 0")},
      {QStringLiteral("esenzioniCOM"),
       id + QStringLiteral(", anno INTEGER NOT NULL, idCOM INTEGER NOT NULL DEFAULT 0, codCatastale TEXT ") +
           dialetto::senzaMaiuscole() +
           QStringLiteral(", importo INTEGER NOT NULL DEFAULT 0, imponibile INTEGER NOT NULL DEFAULT 0, "
                          "deleted INTEGER NOT NULL DEFAULT 0")},
      {QStringLiteral("ricevute"),
       id + QStringLiteral(
                ", idContratto INTEGER NOT NULL DEFAULT 0, idDip INTEGER NOT NULL DEFAULT 0, descrContratto TEXT, "
                "nominativo TEXT, dataPag TEXT, annoRif INTEGER, meseRif TEXT, NumMeseRif INTEGER, periodoRif TEXT, "
                "numRic INTEGER NOT NULL DEFAULT 0, PrecNumRic INTEGER NOT NULL DEFAULT 0, pagamento TEXT, "
                "idContiC INTEGER NOT NULL DEFAULT 0, escludiSEPA INTEGER NOT NULL DEFAULT 0, "
                "totCompenso INTEGER NOT NULL DEFAULT 0, imponibile INTEGER NOT NULL DEFAULT 0, "
                "imponibile2 INTEGER NOT NULL DEFAULT 0, irpef INTEGER NOT NULL DEFAULT 0, "
                "irpef2 INTEGER NOT NULL DEFAULT 0, addreg INTEGER NOT NULL DEFAULT 0, "
                "addreg2 INTEGER NOT NULL DEFAULT 0, addcom INTEGER NOT NULL DEFAULT 0, "
                "addcom2 INTEGER NOT NULL DEFAULT 0, netto INTEGER NOT NULL DEFAULT 0, "
                "rimborso INTEGER NOT NULL DEFAULT 0, extra INTEGER NOT NULL DEFAULT 0, aliqIRPEF REAL DEFAULT 23, "
                "list_addreg TEXT, quote_addreg TEXT, imp_addreg TEXT, list_addcom TEXT, quote_addcom TEXT, "
                "imp_addcom TEXT, list_addreg2 TEXT, quote_addreg2 TEXT, imp_addreg2 TEXT, list_addcom2 TEXT, "
                "quote_addcom2 TEXT, imp_addcom2 TEXT, aliqAddREG REAL, aliqAddCOM REAL, "
                "idRegione INTEGER NOT NULL DEFAULT 0, idComune INTEGER NOT NULL DEFAULT 0, "
                "TrattFP INTEGER NOT NULL DEFAULT 0, percTrattFP REAL DEFAULT 0, TrattGA INTEGER NOT NULL DEFAULT 0, "
                "TrattVarie INTEGER NOT NULL DEFAULT 0, compUnitario INTEGER NOT NULL DEFAULT 0, "
                "qtaPrestazioni REAL DEFAULT 0, percentuale REAL DEFAULT 0, incasso INTEGER NOT NULL DEFAULT 0, "
                "idRimborsoViaggio INTEGER NOT NULL DEFAULT 0, totRimborsoViaggio INTEGER NOT NULL DEFAULT 0, "
                "SportRick TEXT, idLUL INTEGER NOT NULL DEFAULT 0, testo1 TEXT, testo2 TEXT, indi1 TEXT, "
                "indi2 TEXT, indi3 TEXT, indi4 TEXT, strPag TEXT, daStampare INTEGER NOT NULL DEFAULT 0, "
                "dataPRINT TEXT, nomeFile TEXT, selezionata INTEGER NOT NULL DEFAULT 0, frmSource TEXT, "
                "oldIDric INTEGER NOT NULL DEFAULT 0, idUtente INTEGER NOT NULL DEFAULT 0, versione TEXT, "
                "dataINS TEXT, sessioneINS TEXT, dataMOD TEXT, dataDEL TEXT, deleted INTEGER NOT NULL DEFAULT 0")},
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
      // One amount recorded on the web attendance service and downloaded,
      // waiting for the receipt that pays it (idRicevuta 0 or null until then).
      {QStringLiteral("compensiWEB"),
       id + QStringLiteral(", idCompenso INTEGER NOT NULL DEFAULT 0, idDip INTEGER NOT NULL DEFAULT 0, "
                           "idCentro INTEGER NOT NULL DEFAULT 0, idQualContr INTEGER NOT NULL DEFAULT 0, "
                           "anno INTEGER NOT NULL DEFAULT 0, mese INTEGER NOT NULL DEFAULT 0, "
                           "importo INTEGER NOT NULL DEFAULT 0, rimborso INTEGER NOT NULL DEFAULT 0, noteAgg TEXT, "
                           "idRicevuta INTEGER DEFAULT 0")},
      {QStringLiteral("qualRic"),
       id + QStringLiteral(
                ", idRicevuta INTEGER NOT NULL DEFAULT 0, idQualContr INTEGER NOT NULL DEFAULT 0, "
                "idQualifica INTEGER NOT NULL DEFAULT 0, idDisciplina INTEGER NOT NULL DEFAULT 0, "
                "idSede INTEGER NOT NULL DEFAULT 0, idCDC INTEGER NOT NULL DEFAULT 0, "
                "compUnitario INTEGER NOT NULL DEFAULT 0, qtaPrestazioni REAL DEFAULT 0, "
                "totCompenso INTEGER NOT NULL DEFAULT 0, rimborso INTEGER NOT NULL DEFAULT 0, percentuale REAL DEFAULT "
                "0, incasso INTEGER NOT NULL DEFAULT 0, irpef INTEGER NOT NULL DEFAULT 0, "
                "addREG INTEGER NOT NULL DEFAULT 0, addCOM INTEGER NOT NULL DEFAULT 0, "
                "totNETTO INTEGER NOT NULL DEFAULT 0, proporzione REAL DEFAULT 0, stampaQual INTEGER NOT NULL "
                "DEFAULT 1, frmSource TEXT, sessioneINS TEXT, versione TEXT, deleted INTEGER NOT NULL DEFAULT 0")},
  };
}

}  // namespace brivanto
