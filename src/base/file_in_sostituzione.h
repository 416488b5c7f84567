#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "esito.h"

class QDir;

namespace brivanto {

// The temporaries of documents written one after another and put in place
// together (SostituzioniInsieme), each closed once written whole: their
// names end with the same digits, and a lock on a file of those digits in
// each of their folders, held while this object lives, keeps the sweep
// away from all of them however long they wait, whatever the clock of this
// computer or of the sweeping one says. The lock goes with the process
// that holds it, so a print killed half way leaves temporaries that the
// sweep takes once untouched for ten minutes.
class GruppoProvvisori {
 public:
  GruppoProvvisori();
  ~GruppoProvvisori();
  GruppoProvvisori(const GruppoProvvisori&) = delete;
  GruppoProvvisori& operator=(const GruppoProvvisori&) = delete;

  const QString& cifre() const { return cifre_; }
  // Takes the lock in `cartella`, the first time only. A folder that takes
  // no lock (a file system without them) takes none of the sweep's either.
  void blocca(const QString& cartella);
  // Lets the locks go, once the set's temporaries are gone.
  void libera();

 private:
  struct Blocco {
    QString nome;
    int descrittore;
  };
  QString cifre_;
  QHash<QString, Blocco> blocchi_;  // by folder
};

// A file written beside its final path under a temporary name and moved
// over the final path in one step, so the old file stays whole until the
// new one is. Unless it was moved into place, the temporary is removed when
// this object goes.
//
// The temporary is created anew (never one that exists) as the final name,
// cut short when long, followed by ".~brivanto." and sixteen hexadecimal
// digits, random or its set's, a name no user types; it is created with the old
// file's permissions, or for a private file with its owner's alone (0600 for
// a new one, whatever the mask of the process). A read-only old file or a
// folder in its place is refused. The writer holds a lock on its temporary from its creation until
// it is put in place or closed, and the temporary of a set closed before
// that is guarded by the set's lock (GruppoProvvisori). A temporary that
// someone else took away before it was put in place is told as such. What
// writers killed before left in the folder is removed when the first writer
// of a run, or of ten minutes, has its temporary there: only names of that
// shape whose lock nobody holds, nor that of their set, any computer's (on
// a shared folder, a lock is seen by every computer that passes locks), and
// untouched for ten minutes by this computer's clock and by the folder's
// (the time its file system gave the new temporary) alike, and not kept by
// their writer (conservaProvvisori).
class FileInSostituzione {
 public:
  // Who may read what the file holds, from its first byte: whom could the
  // old file (a new one as the mask of the process allows), or its owner
  // alone, old file or not.
  enum class Accesso { comeIlVecchio, privato };

  explicit FileInSostituzione(const QString& percorso, Accesso accesso = Accesso::comeIlVecchio);
  // A temporary of the set `gruppo`, whose lock it takes in its folder.
  FileInSostituzione(const QString& percorso, GruppoProvvisori& gruppo);
  // A temporary named with `cifre` (cifreProvvisorio) when no file has that
  // name, so that a writer that kept them finds it again once stopped.
  FileInSostituzione(const QString& percorso, const QString& cifre);
  ~FileInSostituzione();
  FileInSostituzione(const FileInSostituzione&) = delete;
  FileInSostituzione& operator=(const FileInSostituzione&) = delete;

  // Whether the temporary was created; the reason when it was not, and
  // then nothing may be written.
  const EsitoSemplice& creato() const { return creato_; }
  // Where the writer writes, in place (it may empty the file, never
  // replace it).
  const QString& provvisorio() const { return provvisorio_; }
  // The temporary, open for reading and writing at its start, for a writer
  // that writes into it without opening it again; this object closes it.
  int descrittore() const { return descrittore_; }
  const QString& percorso() const { return percorso_; }
  // Writes all of `dati` into the temporary where it stands; a refusal
  // names the final path and says why in Italian.
  EsitoSemplice scrivi(QByteArrayView dati);
  // Puts what was written on disk, then in place of the old file, then
  // the folder's new entry on disk; a disk that cannot tell whether it
  // holds the data (it does not sync) is no failure, any other error before
  // the move is and leaves the old file.
  EsitoSemplice sostituisci();
  // Put in place only where no file has its name: one that has it stays,
  // and sostituisci() fails, nomeOccupato() then true.
  void nonSostituire() { sostituisce_ = false; }
  bool nomeOccupato() const { return nomeOccupato_; }

 private:
  // Creates the temporary in `cartella`, its folder, named with `cifre`
  // when given (a set's).
  void crea(const QDir& cartella, const QString& cifre, Accesso accesso = Accesso::comeIlVecchio);

  // The steps of sostituisci, taken apart by documents put in place
  // together (SostituzioniInsieme).
  friend class SostituzioniInsieme;
  // Closes the temporary of a set, written whole, so that a print of
  // thousands of documents does not hold one open file for each: the set's
  // lock keeps the sweep away from it, and so does rinfresca on a shared
  // folder that does not pass locks between computers.
  void chiudi();
  // Touches the closed temporary, so that it is never one untouched for ten
  // minutes.
  void rinfresca() const;
  EsitoSemplice sincronizzaProvvisorio() const;
  // Renames the temporary over the final path.
  EsitoSemplice sposta();
  // Puts the entries of the folder on disk, so that a file renamed into it
  // stays there after a power cut. The file is in place by then, whatever
  // the disk answers: a failure here is no failure of the file's.
  static void sincronizzaCartella(const QString& cartella);

  QString percorso_, provvisorio_;
  int descrittore_ = -1;  // the temporary, holding its lock, until it is closed
  bool presente_ = false;  // the temporary is there, not yet in place
  bool delGruppo_ = false;  // named with the digits of a set, whose lock guards it
  bool sostituisce_ = true;
  bool nomeOccupato_ = false;
  EsitoSemplice creato_ = riuscito();
};

// Whether a writer other than `proprio` may be writing `percorso` now, of
// this computer or another: a temporary of it is in its folder that is not
// one a writer killed long ago left, or one a writer keeps
// (conservaProvvisori).
bool inScrittura(const QString& percorso, const FileInSostituzione& proprio);

// The temporaries of `percorso` in its folder, of writers at work or
// stopped: while one is there, the file it was written for was never put
// in place from it. None when the folder cannot be read (it is not there,
// or a share is out of reach): what it holds is not known.
std::optional<QStringList> provvisoriDi(const QString& percorso);

// Sixteen random digits for the temporaries of a writer that keeps them
// (FileInSostituzione(percorso, cifre)).
QString cifreProvvisorio();

// Keeps the temporaries of the folder `cartella` named with `cifre` from the
// sweep of every writer, of any computer, however long they stay untouched:
// for a writer that records them elsewhere (the database) and, stopped,
// learns from them at its next run whether a file reached its name. A mark
// beside them keeps them, until liberaProvvisori; the sweep takes it only
// once none of them is left. The reason when the mark cannot be made.
EsitoSemplice conservaProvvisori(const QString& cartella, const QString& cifre);
// They are no longer kept: the mark goes.
void liberaProvvisori(const QString& cartella, const QString& cifre);
// The marks of the folder `cartella` whose writer no longer keeps their
// temporaries (`tenuti` says no for their digits: the folder went away
// before liberaProvvisori could take the mark) go, each once untouched for
// as long as the sweep waits (by the earlier of this computer's clock and
// the folder's, as every sweep), and then the folder is swept of what they
// kept. A writer that cannot tell says yes; a folder where no temporary can
// be created, to learn its clock, is left as it is.
void rimuoviConservatiLasciati(const QString& cartella, const std::function<bool(const QString& cifre)>& tenuti);

// Removes the temporary of `percorso` named with `cifre` when nobody holds
// its lock, however recent: for a caller that kept the digits and knows
// their writer stopped (its process is gone), which the sweep, not knowing
// it, leaves for ten minutes. Only that name is touched: another writer's
// temporary of the file, on a shared folder that passes no lock between
// computers too, has other digits; digits of another shape remove nothing.
// One kept from the sweep (conservaProvvisori) goes too.
void rimuoviProvvisoriLasciati(const QString& percorso, const QString& cifre);

// Removes from `cartella` what writers killed before left there, by the
// rules of the sweep a writer's temporary starts (FileInSostituzione), for a
// folder written seldom, whose killed writers' temporaries would stay until
// its next writer (the backups, every few days). A temporary of this call's
// own, created to learn the folder's clock, goes at once; a folder where none
// can be created is left as it is.
void spazzaProvvisori(const QString& cartella);

// The longest name, in bytes of UTF-8, of a file written through
// FileInSostituzione whose temporary's name holds it whole: a file system's
// longest name less the mark, the digits and what the sweep takes after them.
inline constexpr int nomeInteroNelProvvisorio = 219;

// Replaces `destinazione` with `origine` in one step; the reason names the
// destination.
EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione);

}  // namespace brivanto
