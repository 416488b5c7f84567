#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// Amounts are INTEGER ten-thousandths of a euro; rates and quantities REAL;
// dates ISO text.
QList<Tabella> tabelleRicevute() {
  const QString id = dialetto::colonnaId();
  const QString vivo = QStringLiteral("deleted INTEGER NOT NULL DEFAULT 0");
  return {
      // One payment of a contract for a reference month. numRic counts the
      // collaborator's live receipts of the payment year.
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
                "TrattVarie INTEGER NOT NULL DEFAULT 0, qtaPrestazioni REAL DEFAULT 0, "
                "idRimborsoViaggio INTEGER NOT NULL DEFAULT 0, totRimborsoViaggio INTEGER NOT NULL DEFAULT 0, "
                "SportRick TEXT, idLUL INTEGER NOT NULL DEFAULT 0, testo1 TEXT, testo2 TEXT, indi1 TEXT, "
                "indi2 TEXT, indi3 TEXT, indi4 TEXT, strPag TEXT, daStampare INTEGER NOT NULL DEFAULT 0, "
                "dataPRINT TEXT, nomeFile TEXT, selezionata INTEGER NOT NULL DEFAULT 0, "
                "frmSource TEXT, oldIDric INTEGER NOT NULL DEFAULT 0, idUtente INTEGER NOT NULL DEFAULT 0, "
                "versione TEXT, dataINS TEXT, sessioneINS TEXT, dataMOD TEXT, dataDEL TEXT, "
                // The message id of the last SEPA file that sent something
                // for the receipt, written from their record (bonificiFileSEPA).
                "idBonificoSEPA TEXT, ") +
           vivo,
       // Two live receipts of one collaborator and payment year never share
       // a number, whichever PC stores them.
       {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ricevute_numero ON ricevute "
                       "(idDip, substr(dataPag, 1, 4), numRic) WHERE deleted = 0 AND numRic > 0"),
        // A contract's receipts by reference month and by payment date: the
        // month already paid and the yearly totals read only the year's.
        // They take the place of the index of the contract alone.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ricevute_contratto_mese ON ricevute (idContratto, annoRif, NumMeseRif)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ricevute_contratto_pagamento ON ricevute (idContratto, dataPag)"),
        QStringLiteral("DROP INDEX IF EXISTS ricevute_contratto"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ricevute_collaboratore ON ricevute (idDip, dataPag)"),
        // The receipts of a reference month (payment lists, SEPA file, reports).
        QStringLiteral("CREATE INDEX IF NOT EXISTS ricevute_mese ON ricevute (annoRif, NumMeseRif)"),
        // What the SEPA files paid is read from their record, never from
        // the receipts' mark: the mark's index would only slow the marks.
        QStringLiteral("DROP INDEX IF EXISTS ricevute_bonificoSEPA"),
        // The few receipts left ticked, cleared at each listing and storing
        // run without reading the whole table.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ricevute_selezionate ON ricevute (selezionata) "
                       "WHERE selezionata <> 0")}},
      // A SEPA file at work: kept with its names (`riservato` 1) before they
      // are taken, then with the text of the file and of its bank order
      // page in the step that marks its receipts paid, and gone once it is
      // completed or taken back (its state is then in fileSEPA), so that a
      // run stopped between the steps leaves what its PC's next run
      // finishes, or any PC's once none is at work on it. `processo` is the
      // program that wrote it (or took it to finish it) last, at `quando`,
      // on the PC `idPostazione` named `nomePC`, since the start of the
      // system `avvio` (a process id names another program once the PC
      // restarted), started at `avvioProcesso` clock ticks from then (0
      // unknown: a process id is given again to programs started later); its
      // temporaries are named with `cifre`. No two rows keep one
      // `idMessaggio`.
      {QStringLiteral("fileSEPASospesi"),
       id + QStringLiteral(", idMessaggio TEXT NOT NULL, idPostazione INTEGER NOT NULL DEFAULT 0, "
                           "processo INTEGER NOT NULL DEFAULT 0, avvio TEXT, ricevute INTEGER NOT NULL DEFAULT 0, "
                           "percorsoXML TEXT, testoXML TEXT, percorsoPagina TEXT, testoPagina TEXT, quando TEXT, "
                           "avvioProcesso INTEGER NOT NULL DEFAULT 0, riservato INTEGER NOT NULL DEFAULT 0, cifre TEXT, "
                           "nomePC TEXT")},
      // Every SEPA file whose receipts were marked, and what became of it
      // (`stato`, StatoFileSEPA): kept and never about to reach its name;
      // about to reach it, or there (its rename begun); in place; completed
      // by another program, which wrote it or was told it was sent; taken
      // back. `nomePC` is the PC that made it; `conclusoDa` the one that
      // completed it or took it back, when not its own run; `quando` the
      // last change. With bonificiFileSEPA it is the one record of what was
      // paid.
      {QStringLiteral("fileSEPA"),
       id + QStringLiteral(", idMessaggio TEXT NOT NULL, stato INTEGER NOT NULL DEFAULT 1, nomePC TEXT, "
                           "conclusoDa TEXT, quando TEXT"),
       {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS fileSEPA_messaggio ON fileSEPA (idMessaggio)")}},
      // What each SEPA file (`idMessaggio`, a row of fileSEPA) sends for
      // each receipt: `importo`, to the cent, the whole amount or, with
      // `differenza` 1, the difference owed since the receipt was changed;
      // `importoRicevuta`, what the receipt said then; `lasciato`, what the
      // receipt said beyond what any file sent when an earlier release
      // recorded it, which the program leaves to the secretary. Written with
      // the marks and never removed. The card moves `idRicevuta` to the
      // receipt stored in its place, so what was sent for a receipt is read
      // whatever retired rows are purged; `idRicevutaPagata` stays the
      // receipt the file marked.
      {QStringLiteral("bonificiFileSEPA"),
       id + QStringLiteral(", idMessaggio TEXT NOT NULL, idRicevuta INTEGER NOT NULL DEFAULT 0, "
                           "idRicevutaPagata INTEGER NOT NULL DEFAULT 0, importo INTEGER NOT NULL DEFAULT 0, "
                           "importoRicevuta INTEGER NOT NULL DEFAULT 0, differenza INTEGER NOT NULL DEFAULT 0, "
                           "lasciato INTEGER NOT NULL DEFAULT 0"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS bonificiFileSEPA_ricevuta ON bonificiFileSEPA (idRicevuta)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonificiFileSEPA_file ON bonificiFileSEPA (idMessaggio)")}},
      // The receipts each print run composed, so a run prints exactly its
      // own whatever another PC prints meanwhile. A run's name begins with
      // its program's workstation and process; `quando` is when it began.
      {QStringLiteral("ricevuteInStampa"),
       id + QStringLiteral(", giro TEXT NOT NULL, idRicevuta INTEGER NOT NULL, quando TEXT"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS ricevuteInStampa_giro ON ricevuteInStampa (giro)")}},
      // The lines of a receipt: one per qualification row of the contract.
      {QStringLiteral("qualRic"),
       id + QStringLiteral(
                ", idRicevuta INTEGER NOT NULL DEFAULT 0, idQualContr INTEGER NOT NULL DEFAULT 0, "
                "idQualifica INTEGER NOT NULL DEFAULT 0, idDisciplina INTEGER NOT NULL DEFAULT 0, "
                "idSede INTEGER NOT NULL DEFAULT 0, idCDC INTEGER NOT NULL DEFAULT 0, "
                "compUnitario INTEGER NOT NULL DEFAULT 0, qtaPrestazioni REAL DEFAULT 0, "
                "totCompenso INTEGER NOT NULL DEFAULT 0, rimborso INTEGER NOT NULL DEFAULT 0, "
                "percentuale REAL DEFAULT 0, incasso INTEGER NOT NULL DEFAULT 0, irpef INTEGER NOT NULL DEFAULT 0, "
                "addREG INTEGER NOT NULL DEFAULT 0, addCOM INTEGER NOT NULL DEFAULT 0, "
                "totNETTO INTEGER NOT NULL DEFAULT 0, proporzione REAL DEFAULT 0, "
                "frmSource TEXT, sessioneINS TEXT, versione TEXT, ") +
           vivo,
       {QStringLiteral("CREATE INDEX IF NOT EXISTS qualRic_ricevuta ON qualRic (idRicevuta)")}},
      // Amounts recorded on the web attendance service, paid by the receipt
      // that carries them (0 or null while unpaid).
      {QStringLiteral("compensiWEB"),
       id + QStringLiteral(", idCompenso INTEGER NOT NULL DEFAULT 0, idDip INTEGER NOT NULL DEFAULT 0, "
                           "idCentro INTEGER NOT NULL DEFAULT 0, idQualContr INTEGER NOT NULL DEFAULT 0, "
                           "anno INTEGER, mese INTEGER, importo INTEGER NOT NULL DEFAULT 0, "
                           "rimborso INTEGER NOT NULL DEFAULT 0, noteAgg TEXT, idRicevuta INTEGER DEFAULT 0"),
       // A month's amounts (the receipts screen's list), and a contract row's
       // of the month that its receipt pays.
       {QStringLiteral("CREATE INDEX IF NOT EXISTS compensiWEB_mese ON compensiWEB (anno, mese, idQualContr)")}},
      // SportRick compensations of a collaborator, centre and month, paid by
      // the receipt that carries them. idSR is the compensation's id at
      // SportRick, idAttivitaSR the SR_Attivita row of its activity.
      {QStringLiteral("SR_Compensi"),
       id + QStringLiteral(", idDip INTEGER NOT NULL DEFAULT 0, idCentro INTEGER NOT NULL DEFAULT 0, anno INTEGER, "
                           "numMese INTEGER, attivita TEXT, importo INTEGER NOT NULL DEFAULT 0, criterio TEXT, "
                           "minuti REAL DEFAULT 0, turni REAL DEFAULT 0, idRicevuta INTEGER DEFAULT 0, "
                           "idSR TEXT, idAttivitaSR INTEGER NOT NULL DEFAULT 0, nomeCentro TEXT"),
       {QStringLiteral("CREATE INDEX IF NOT EXISTS SR_Compensi_idSR ON SR_Compensi (idSR)")}},
      // Every SportRick activity imported with a compensation.
      {QStringLiteral("SR_Attivita"),
       id + QStringLiteral(", idSR TEXT, nome TEXT, codice TEXT, idUtente INTEGER NOT NULL DEFAULT 0")},
  };
}

}  // namespace brivanto
