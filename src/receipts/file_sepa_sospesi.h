#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"

// A SEPA file pays its receipts in steps, each kept in the database: its
// names are taken (the file is kept, nothing is paid yet; no other run, of
// any PC, keeps or has used them); its receipts are marked with its message
// id and its text is kept, in one transaction; then the bank order page is
// put in place, the kept file records that its XML file is about to be,
// and the XML file is put in place; then the file is no longer kept. A
// file that pays is so never in place while its receipts are not marked,
// and a run stopped between the steps (the program killed, a power cut)
// leaves what its PC finishes at its next start or SEPA run, or any PC
// once no program is at work on it: the names taken go back; a file whose receipts are marked is written from the text
// kept when it never reached its name (its XML file was not yet to be
// renamed, or a temporary of it is still in its folder, kept there from
// the sweep of any writer while the file is kept), and the user is asked
// only when its XML file may have been in place and moved since. A folder
// that cannot be read (a share out of reach) is said so, and the file is
// finished once it can.
namespace brivanto {

class FileTesto;

struct FileSEPA {
  QString idMessaggio;
  QString xml, testoXML;        // the XML file: its path and its text
  QString pagina, testoPagina;  // the bank order page
  int ricevute = 0;             // how many receipts carry its id
  QString cifre;                // the digits its temporaries are named with
  qint64 riga = 0;              // its row among the kept files
};

// Keeps the file whose names (idMessaggio, xml, pagina) are about to be
// taken, before anything is under them, unless another run keeps that
// message id or a receipt carries it: a run stopped from here on leaves
// what the next one knows. The kept row's id; 0 when the id is another's;
// none when the database refused it.
std::optional<qint64> riservaFileSEPA(const Contesto& c, const FileSEPA& f);

// What a step on a kept file came to: done by this program; not done, the
// row being no longer its own (another program took it, a run held longer
// than any run takes); not done, the database refused it.
enum class Presa { fatto, altrui, fallito };

// Keeps the whole file in the row taken for it, inside the transaction that
// marks its receipts, while the row is still this program's own.
Presa tieniFileSEPA(const Contesto& c, const FileSEPA& f);

// Keeps the file's temporaries from the sweep of every writer (until the
// file is concluded or annullaFileSEPA), then writes the page, then the XML
// file, into the files opened on their names and puts them in place, the
// kept file told before the XML file goes, in one transaction that checks
// that its row is still this program's own and that its receipts still
// carry its id; then the file is no longer kept. False when the row was
// taken by another program (then lasciaFileSEPA); the reason when a file
// could not be put in place, or its receipts were paid by another file.
Esito<bool> mettiInPosto(const Contesto& c, FileTesto& pagina, FileTesto& xml, const FileSEPA& f);

// The file of a run whose kept row another program took meanwhile (the run
// was held longer than any run takes): that program completes it, or took
// its payment back. Nothing of it is taken back here: its receipts' marks,
// its page and its XML file stay as they are, but the page of a file whose
// receipts no longer carry its id, with no XML file in place; the user is
// told which PC completed it.
void lasciaFileSEPA(const Contesto& c, const FileSEPA& f);

// The file is no longer kept: both its files are in place, or no receipt
// was marked for it and its names went back. Only its own row goes, and
// the mark that kept its temporaries. A failure is no harm: the next run
// finds the XML file in place, or the names of a file that pays nothing.
void fileSEPAConcluso(const Contesto& c, const FileSEPA& f);

// Takes back the payment of a file whose XML file is not in place, while
// its kept row is still this program's own: its page goes, what it sent
// for each receipt goes, its receipts lose its id (one it paid a difference
// on is paid again by the file before) and it is no longer kept, in one
// transaction that checks the row.
// Failed: the file stays kept, to be written again; another's: nothing is
// taken back.
Presa annullaFileSEPA(const Contesto& c, const FileSEPA& f);

// Inside the transaction that marks paid by another file the receipts of a
// kept file never completed (the user chose to pay them again): takes that
// file from the programs that would complete it, its own run among them,
// while its XML file has never been about to reach its name. Done: its
// receipts may be paid again, and no other program completes it; another's:
// it was completed meanwhile, or may be in place, and its receipts stay its
// own.
Presa prendiFileDaRipagare(const Contesto& c, const QString& idMessaggio);

// Once the receipts of a file taken so are paid by another file: its
// payment is taken back (annullaFileSEPA), its page going.
void scartaFileRipagato(const Contesto& c, const QString& idMessaggio);

// At the start and before a SEPA run: the files kept and not put in place
// by programs no longer at work on them are finished, and the temporaries
// their run left in the folder (named with its digits, never another
// writer's) go. This PC's are, unless another program of it (the same
// process id, started at the same moment since the same start of the
// system) is still at work on them; another PC's are, once untouched for
// longer than any run takes while that PC has not registered itself online
// for as long (it stopped, or the program was killed there), when this PC
// reads their folder. Each is first taken, in one write that the programs
// of every PC take in turn, so that of several that try together one alone
// finishes it, and its messages name the PC that stopped; its receipts
// are counted, and it is written, inside the transaction that checks that
// it is still taken (see prendiFileDaRipagare). Of one whose
// receipts were not yet marked, the names go back. One whose XML file is
// there is in place. One whose folder cannot be read is told, with its
// transfers and total, and stays kept: nothing is asked nor paid. One whose
// XML file never reached its name (it was not yet to be renamed, or a
// temporary of it, or of its page, is still there) was never sent; only for
// one whose XML file may have been in place and moved since is the user
// asked whether it was sent already (Enter: yes, its receipts stay paid by
// it). One not sent whose receipts were since paid by another file or
// changed, or whose execution date has passed, is not written and its
// payment is taken back; the others are written from the text kept, or,
// when they cannot be, their payment is taken back (the user is told each,
// with its transfers and total). False when a payment could not be taken
// back: the run must not pay those receipts again.
bool completaFileSEPASospesi(const Contesto& c);

// Whether the user may make SEPA files, and so finish those left half made:
// the right of the reports screen, where they are made.
bool abilitatoFileSEPA(const Contesto& c);

// For a user who may not: each file with its receipts marked that
// completaFileSEPASospesi would finish is told, with its transfers and
// total, and who may finish it; nothing is asked nor done.
void segnalaFileSEPASospesi(const Contesto& c);

// The files kept with their receipts marked and not yet completed, of any
// PC, each with the name of the PC that kept it, by message id; empty
// when they could not be read.
QHash<QString, QString> fileSEPANonCompletati(const Contesto& c);

// Takes from the bank folder `cartella` the marks that keep temporaries of
// files no longer kept (their folder went away before their run could take
// the mark back), with those temporaries, once as old as the sweep wants.
void liberaCartellaSEPA(const Contesto& c, const QString& cartella);

}  // namespace brivanto
