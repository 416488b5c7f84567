#pragma once

#include <QString>

#include "esito.h"
#include "giornale_aggiornamento.h"

namespace brivanto {


// Puts the files of a release in place of the installed ones so that a run
// stopped at any point, by an error or by the process dying, can be undone
// to the old installation whole.
//
// Each new file is already complete and on disk in the staging folder (on
// the same disk as the program folder). Before a file is touched, a line of
// the journal (LIVEbak/giornale.txt, synced) names it; the old file is then
// kept in the run's backup folder LIVEbak/<stamp>/ and the new one renamed
// into its place, so the name always holds the old file or the new one and
// nothing is ever deleted before its replacement is in place. The run ends
// with conferma(), which moves the journal into the backup folder; a
// journal still in LIVEbak is a run that did not end, and annullaInterrotta()
// puts back every file it names.
class Installazione {
 public:
  // `cartellaBackup`: the run's own folder under LIVEbak, already made.
  Installazione(QString cartellaProgramma, QString cartellaBackup);

  // Puts the staged file `nuovo` in place of <program folder>/<nome>.
  EsitoSemplice sostituisci(const QString& nuovo, const QString& nome);
  // The new installation is the installed one.
  EsitoSemplice conferma();
  // Puts the old installation back.
  EsitoSemplice annulla();
  // Whether a file has been touched yet.
  bool iniziata() const { return iniziata_; }

  // Undoes the run whose journal is still in <program folder>/LIVEbak:
  // false when there was none, true when it was undone, the reason when it
  // could not be (the journal then stays for the next try).
  static Esito<bool> annullaInterrotta(const QString& cartellaProgramma);

 private:
  EsitoSemplice annota(const QString& riga);

  QString cartellaProgramma_;
  QString cartellaBackup_;
  bool iniziata_ = false;
};

}  // namespace brivanto
