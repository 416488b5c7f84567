#pragma once

#include <QString>

#include "contesto_programma.h"
#include "esito.h"

// A SEPA file pays its receipts in two steps: the receipts are marked with
// its message id, and the file is kept with its text, in one transaction;
// then the bank order page and the XML file are put in place, the XML file
// last. A file that pays is so never in place while its receipts are not
// marked, and a run stopped between the two steps (the program killed, a
// power cut) leaves its receipts marked for a file that its PC's next run
// writes from the text kept.
namespace brivanto {

class FileTesto;

struct FileSEPA {
  QString idMessaggio;
  QString xml, testoXML;        // the XML file: its path and its text
  QString pagina, testoPagina;  // the bank order page
  int ricevute = 0;             // how many receipts carry its id
};

// Keeps the file, inside the transaction that marks its receipts; false
// when the database refused it.
bool tieniFileSEPA(const Contesto& c, const FileSEPA& f);

// Writes the page, then the XML file, into the files opened on their names
// and puts them in place; the reason when one could not be.
EsitoSemplice mettiInPosto(FileTesto& pagina, FileTesto& xml, const FileSEPA& f);

// Both files are in place: the file is no longer kept. A failure is no
// harm: the next run finds the XML file in place.
void fileSEPAInPosto(const Contesto& c, const QString& idMessaggio);

// Takes back the payment of a file whose XML file is not in place: its page
// goes, its receipts lose its id and it is no longer kept. False when that
// could not be done; the file stays kept then, to be written again.
bool annullaFileSEPA(const Contesto& c, const FileSEPA& f);

// Before a run: the files this PC kept and did not put in place, unless
// another program of this PC is still at work on them, are finished (the
// user is told each): one whose XML file is there is in place; for one
// whose XML file is not there the user is asked whether it was sent
// already (Enter: yes, its receipts stay paid by it); one not sent whose
// receipts were since paid by another file or changed, or whose execution
// date has passed, is not written and its payment is taken back; the
// others are written from the text kept, or, when they cannot be, their
// payment is taken back. False when a
// payment could not be taken back: the run must not pay those receipts
// again.
bool completaFileSEPASospesi(const Contesto& c);

}  // namespace brivanto
