#pragma once

#include <QByteArrayView>
#include <QString>

#include "esito.h"

namespace brivanto {

// A file written beside its final path under a temporary name and moved
// over the final path in one step, so the old file stays whole until the
// new one is. Unless it was moved into place, the temporary is removed when
// this object goes.
//
// The temporary is created anew (never one that exists) as the final name,
// cut short when long, followed by ".~brivanto." and sixteen random
// hexadecimal digits, a name no user types; it takes the old file's
// permissions. A read-only old file or a folder in its place is refused.
// The writer holds a lock on its temporary from its creation to its end.
// What writers killed before left in the folder is removed when the first
// writer of a run, or of ten minutes, starts there: only names of that
// shape whose lock nobody holds, any computer's (on a shared folder, a
// lock is seen by every computer), and untouched for ten minutes.
class FileInSostituzione {
 public:
  explicit FileInSostituzione(const QString& percorso);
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
  // For a writer that makes its file by a temporary of its own and a rename
  // (the zip library does), which would take away the file holding the
  // lock: the path it is given instead, beside the temporary, which
  // sostituisci then puts in place. Its name is the temporary's followed by
  // ".z", and the writer's own temporary of it adds "." and six letters or
  // digits.
  const QString& scrittoAParte();
  // Puts what was written on disk and then in place of the old file; a
  // disk that cannot tell whether it holds the data (it does not sync) is
  // no failure, any other error is and leaves the old file.
  EsitoSemplice sostituisci();

 private:
  QString percorso_, provvisorio_, scritto_;
  int descrittore_ = -1;  // the temporary, holding its lock
  EsitoSemplice creato_ = riuscito();
};

// Replaces `destinazione` with `origine` in one step; the reason names the
// destination.
EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione);

}  // namespace brivanto
