#pragma once

#include "bonifici_sepa.h"
#include "contesto_di_prova.h"
#include "ricevute.h"

namespace brivanto::test {

// A data folder with one centre, two collaborators and three contracts:
// - centre 1 "Polisportiva Nord ASD" of Milano;
// - collaborator 1, Anna D'Angelo of Torino, contracts 1 (sports) and 2
//   (administrative), one qualification row each (rows 1 and 2);
// - collaborator 2, Marco Rossi, contract 3 (flat-rate), row 3.
// The clock stands on 14/12/2026; receipts are printed into the folder
// Documenti/Compensi of the data folder.
struct DatiRicevute : DatiAperti {
  DatiRicevute();
  Contesto contesto() { return c.contesto(); }
  // A receipt of the contract's row: gross, no withholding, net = gross.
  NuovaRicevuta nuova(qint64 idContratto, const QDate& dataPag, int mese, qint64 euro) const;
  // Stores it; fails the test when refused.
  RicevutaSalvata salva(const NuovaRicevuta& r);
  // The first column of a query's rows, joined by ",".
  QString colonna(const QString& sql) { return righe(sql); }
  // For the SEPA files: the clock at 09:30 in Rome, the export folder, and
  // centre 1's default account, code "B.P.M 1" at Banco BPM.
  void preparaBonifici();
};

// The SEPA files of centre 1 for the receipts of November 2026 (by
// reference month), executed on 18/12/2026.
FiltriBonificiSEPA bonificiDiNovembre();

// A PDF the tests wrote: qpdf --check finds nothing to say (0), and the
// text pdftotext reads from it (in UTF-8; with `impaginato` in the page's
// layout, one text line per line of the page).
int qpdfCheck(const QString& percorso);
QString testoPDF(const QString& percorso, bool impaginato = false);

}  // namespace brivanto::test
