#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <deque>

#include "file_in_sostituzione.h"

namespace brivanto {

// What a print put in place: the paths of its documents now in place, in
// order; when it stopped short, why, in a message that also says which
// documents took the place of their older files and which did not.
struct DocumentiSostituiti {
  QStringList percorsi;
  QString errore;

  explicit operator bool() const { return errore.isEmpty(); }
};

// Documents written one after another and put in place together, as a
// print of one document per collaborator or per receipt puts them. Each
// holds its temporary open only while it is written, so thousands of them
// need no more open files than one; the lock of the whole set keeps them
// while they wait (GruppoProvvisori). At the end they are all put on disk
// at once (their syncs run side by side, and a disk serves them together in
// a few waits), then in place in order, then each folder once.
class SostituzioniInsieme {
 public:
  // Starts the next document at `percorso`: its temporary, into which its
  // writer writes; when creato() fails, nothing may be written.
  const FileInSostituzione& nuovo(const QString& percorso);
  // The document last started is written whole: its temporary is closed.
  void scritto();
  // Puts on disk, then in place, the documents written whole since the last
  // call, in order: when one could not be, the message names it and says
  // why; then none is moved when it was the disk that refused them, the
  // ones before it are when it was the move. The temporaries of the others,
  // and of documents not written whole, are removed.
  DocumentiSostituiti sostituisci();

 private:
  // Lets go of every document: the temporaries still there are removed.
  void dimentica();

  GruppoProvvisori gruppo_;  // outlives the temporaries it guards
  std::deque<FileInSostituzione> file_;
  std::deque<bool> interi_;  // each of file_ is written whole
  QElapsedTimer rinfrescati_;
};

}  // namespace brivanto
