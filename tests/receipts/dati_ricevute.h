#pragma once

#include <QHash>
#include <QStringList>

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
  // The money the SEPA files sent, collaborator by collaborator: what the
  // transfers of every XML file in `cartelle` (the bank folder, and where
  // the user moved the files he sent) add up to for him, against what his
  // live transfer receipts say, for each collaborator of a valid IBAN.
  // `rettifiche`: by collaborator, what his transfers are to exceed his
  // receipts by (told as paid too much), or fall short of (left to the
  // secretary, negative). A line for each collaborator whose sums differ,
  // or whose transfer no collaborator's name accounts for.
  QStringList bonificiSbagliati(const QStringList& cartelle, const QHash<qint64, Money>& rettifiche = {});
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
