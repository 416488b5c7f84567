#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"

// A SEPA file pays its receipts in steps, each kept in the database: its
// names are taken (the file is kept, nothing is paid yet; no other run, of
// any PC, keeps or has used them); its receipts are marked, what it sends
// for each recorded and its text kept, in one transaction (its state:
// kept, never about to reach its name); the bank order page is put in
// place; the file records that its XML file is about to reach its name
// (from then on it may reach the bank, and no other PC takes it back); the
// XML file is put in place (in place: no longer kept). A file that pays is
// so never in place while its receipts are not marked, and a run stopped
// between the steps (the program killed, a power cut) leaves what its PC
// finishes at its next start or SEPA run, or any PC once no program is at
// work on it. A file is never put in place over a name another wrote, and a
// run held long, whose file another program completed or took back
// meanwhile, leaves nothing of its own in the bank folder.
namespace brivanto {

class FileTesto;

struct FileSEPA {
  QString idMessaggio;
  QString xml, testoXML;        // the XML file: its path and its text
  QString pagina, testoPagina;  // the bank order page
  int ricevute = 0;             // how many receipts it pays
  QString cifre;                // the digits its temporaries are named with
  qint64 riga = 0;              // its row among the kept files
  // What the database's version (as other connections change it) was as
  // its receipts were marked, when known: unchanged since, none of them can
  // have changed.
  std::optional<qint64> versione;
};

// Keeps the file whose names (idMessaggio, xml, pagina) are about to be
// taken, before anything is under them, unless another run keeps that
// message id or a file had it: a run stopped from here on leaves what the
// next one knows. The kept row's id; 0 when the id is another's; none when
// the database refused it.
std::optional<qint64> riservaFileSEPA(const Contesto& c, const FileSEPA& f);

// What a step on a kept file came to: done by this program; not done, the
// row being no longer its own (another program took it, a run held longer
// than any run takes); not done, the database refused it.
enum class Presa { fatto, altrui, fallito };

// Inside the transaction that marks its receipts and records what it sends
// for each: keeps the whole file in the row taken for it, and gives it its
// state, while the row is still this program's own.
Presa tieniFileSEPA(const Contesto& c, const FileSEPA& f);

// What a run put in the bank folder for its own file.
struct PostiSEPA {
  bool pagina = false;
  bool xml = false;
};

// Keeps the file's temporaries from the sweep of every writer (until the
// file is concluded or taken back), then puts the page in place, records
// that the XML file is about to reach its name, in one transaction that
// checks that the file is still this program's own and still pays its
// receipts as it recorded them, and puts the XML file in place; then the
// file is no longer kept. Neither file replaces one under its name.
// `posti` says what it put in place. False when the file was taken by
// another program meanwhile (then lasciaFileSEPA); the reason when a file
// could not be put in place, or its receipts changed (then
// annullaFileSEPA).
Esito<bool> mettiInPosto(const Contesto& c, FileTesto& pagina, FileTesto& xml, const FileSEPA& f, PostiSEPA& posti);

// The file of a run whose kept row another program took meanwhile (the run
// was held longer than any run takes): that program completes it, or
// completed or took it back. Of what the run put in place (`posti`) the XML
// file goes when another program completed the file without it (it was
// written there, and may have been sent and moved since), and both go when
// the file was taken back; a page another completed stays. The user is told
// which PC did what, and what became of the receipts.
void lasciaFileSEPA(const Contesto& c, const FileSEPA& f, const PostiSEPA& posti);

// The file is no longer kept: no receipt was marked for it and its names
// went back. Only its own row goes, and the mark that kept its
// temporaries. A failure is no harm: the next run finds the names of a file
// that pays nothing.
void fileSEPAConcluso(const Contesto& c, const FileSEPA& f);

// Takes back the payment of a file whose XML file is not in place, while
// its kept row is still this program's own: its page goes (with
// `conPagina`: the run's own, or the one a stopped run left), then, in one
// transaction that checks the row, its state says it is taken back, its
// receipts' marks follow the record (one it paid a difference on is paid
// again by the file before) and it is no longer kept. What it sent stays
// in the record, as sent by a file taken back. Failed: the file stays kept,
// to be finished again; another's: nothing is taken back.
Presa annullaFileSEPA(const Contesto& c, const FileSEPA& f, bool conPagina);

// Inside the transaction that pays again the receipts of a kept file never
// about to reach its name (the user chose to): takes that file from the
// programs that would complete it, its own run among them, while that is
// still so. Done: it is taken back; another's: it was completed meanwhile,
// or is about to be, and its receipts stay its own.
Presa prendiFileDaRipagare(const Contesto& c, const QString& idMessaggio);

// Once the receipts of a file taken so are paid by another file: its page
// and its temporaries go, and it is no longer kept.
void scartaFileRipagato(const Contesto& c, const QString& idMessaggio);

// At the start and before a SEPA run: the files kept and not put in place
// by programs no longer at work on them are finished, and the temporaries
// their run left in the folder (named with its digits, never another
// writer's) go. This PC's are, unless another program of it (the same
// process id, started at the same moment since the same start of the
// system) is still at work on them; another PC's are, once untouched for
// longer than any run takes while that PC has not registered itself online
// for as long (it stopped, or the program was killed there, or it is only
// held), when this PC reads their folder. Each is first taken, in one write
// that the programs of every PC take in turn, so that of several that try
// together one alone finishes it, and its messages name the PC that
// stopped. Of one whose receipts were not yet marked, the names go back.
// One whose XML file is there is in place. One whose folder cannot be read
// is told, with its transfers and total, and stays kept: nothing is asked
// nor paid. One never about to reach its name is written from its kept
// text while it still pays its receipts as it recorded them and its
// execution date has not passed, else taken back; one that may have
// reached its name is completed as it was, written from its kept text
// while a temporary of it is still there (its run, held, may yet put it
// in place), and never taken back by another PC; for one that may have
// been in place and moved since, the user is asked whether it was sent
// already (Enter: yes, its receipts stay paid by it). A file is written
// without replacing one under its name (the user is told each, with its
// transfers and total). False when a payment could not be taken back nor
// the file written: the run must not pay those receipts again.
bool completaFileSEPASospesi(const Contesto& c);

// Whether the user may make SEPA files, and so finish those left half made:
// the right of the reports screen, where they are made.
bool abilitatoFileSEPA(const Contesto& c);

// For a user who may not: each file with its receipts marked that
// completaFileSEPASospesi would finish is told, with its transfers and
// total, and who may finish it; nothing is asked nor done.
void segnalaFileSEPASospesi(const Contesto& c);

// Takes from the bank folder `cartella` the marks that keep temporaries of
// files no longer kept (their folder went away before their run could take
// the mark back), with those temporaries, once as old as the sweep wants.
void liberaCartellaSEPA(const Contesto& c, const QString& cartella);

}  // namespace brivanto
