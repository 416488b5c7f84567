#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "contesto_programma.h"
#include "money.h"
#include "report_ricevute.h"

// The SEPA files of the reports form: for each bank account of the chosen
// centre that pays transfer receipts of the period, one CBI XML file and
// beside it the bank order page listing the same transfers.
namespace brivanto {

// One account's file as the run is about to write it.
struct BonificiConto {
  QString conto;  // the account's code, in capitals
  int bonifici = 0;
  Money totale;  // of the amounts as the file writes them, to the cent
  int differenze = 0;  // of them, differences owed on receipts paid already
  Money differenza;
};

// "8 bonifici per un totale di € 5.841,00", the differences among them
// named ("…, di cui 1 differenza su una ricevuta già pagata per € 40,00").
QString testoBonifici(const BonificiConto& b);

// What a run is about to write, for the user to confirm: the centre's name,
// the period as the run reads it ("il mese di novembre 2026", …) and each
// account's file.
struct RiepilogoBonifici {
  QString centro;
  QString periodo;
  QList<BonificiConto> conti;
};

struct FiltriBonificiSEPA {
  // "Competenza" or "Cassa", centre, site, month, year, collaborator,
  // contract type and the custom period, as the receipts report reads them.
  FiltriRicevuteReport filtri;
  QDate dataEsecuzione;          // tDataBonifico
  bool esportaInCartella = false;  // ckCSV
  QString cartellaEsportazione;  // txtFileCSV
  // Asked once every account's transfers are known and before any file is
  // written or receipt marked; false stops the run with nothing written.
  // Unset: the run does not ask.
  std::function<bool(const RiepilogoBonifici&)> conferma;
};

struct EsitoBonificiSEPA {
  QString cartella;
  QStringList fileXML;
  QStringList pagine;
  bool completato = false;  // every account handled
};

// The run the reports form starts after its own checks; its confirmation
// is `conferma`, asked before anything is written.
// Every file has a message id and a name of its own (never one a receipt
// or a file already has, nor one another run of any PC keeps: "-2", "-3" …
// follow the moment when it is taken), is written whole and never over
// another file; the receipts each file pays record its message id before
// the file is put in place, with what the file sends for each, so a
// receipt already paid by an earlier file and unchanged since is pointed
// out (the user chooses whether to pay it again; one whose file was never
// completed is told so, with the PC that stopped), one changed since on the
// card is paid the difference owed, once, in a transfer of its own, or,
// now saying less than was sent, is told as paid too much and left out;
// the run's end names the files written, with their transfers, totals and
// differences, and their folder; and a file a
// PC did not put in place (the program stopped) is finished first by that
// PC's next run, or by its next start, or by any PC's once that one is no
// longer at work on it. The marks a run could not take from the folder
// (it went away) go first, once no file is kept under them. A receipt another PC paid (or the
// card changed) after the run read it is not paid again: the run makes no
// file for that account, marks nothing, names those receipts and stops.
// An account left with nothing to transfer gets no file, and the user is
// told why; so is a period without any transfer receipt. The folder is
// opened when it holds a new file; a folder the run made and left empty
// goes again.
EsitoBonificiSEPA creaBonificiSEPA(const Contesto& c, const FiltriBonificiSEPA& f);

}  // namespace brivanto
