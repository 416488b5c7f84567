#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

// A file written beside its final path under a temporary name and moved
// over the final path in one step, so the old file stays whole until the
// new one is. Unless it was moved into place, the temporary is removed when
// this object goes.
//
// The temporary's name is the final name followed by
// ".~brivanto.<computer>.<process>.<number>": a mark no user types, the
// computer and the process that write it (a zip archive written there adds
// its own "." and six letters or digits). Nothing else in a folder is ever
// taken for a temporary. What writers killed before left in the folder is
// removed when the first writer of a run, or of ten minutes, starts there:
// only temporaries of this computer, never one whose process still runs
// (another computer's writer may still be at work on a shared folder: its
// own next write removes its leftovers), nor one touched within ten minutes.
class FileInSostituzione {
 public:
  explicit FileInSostituzione(const QString& percorso);
  ~FileInSostituzione();
  FileInSostituzione(const FileInSostituzione&) = delete;
  FileInSostituzione& operator=(const FileInSostituzione&) = delete;

  // Where the writer writes.
  const QString& provvisorio() const { return provvisorio_; }
  const QString& percorso() const { return percorso_; }
  EsitoSemplice sostituisci();

 private:
  QString percorso_, provvisorio_;
  bool sostituito_ = false;
};

// Replaces `destinazione` with `origine` in one step; the reason names the
// destination.
EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione);

}  // namespace brivanto
