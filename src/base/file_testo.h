#pragma once

#include <QSaveFile>
#include <QString>

#include "esito.h"

namespace brivanto {

class Interazione;

// The writer of every document and export: Windows-1252 (or UTF-8 without
// BOM for XML), lines ended by CR LF. A character the code page lacks
// becomes "?", except in an HTML document (a name ending in .html, .htm or
// .doc, the documents Word opens as HTML), where it is written as a numeric
// character reference and so shows as itself; an HTML document also
// declares its character set right after its first <html> tag, so a browser
// on a desktop of another code page reads "€" and accents as written. The
// file replaces the old one only when it is closed whole, so a failed run
// never leaves half a file.
class FileTesto {
 public:
  enum class Codifica { windows1252, utf8 };
  explicit FileTesto(Codifica codifica = Codifica::windows1252) : codifica_(codifica) {}

  bool apri(const QString& percorso);
  void scrivi(const QString& testo);
  void scriviRiga(const QString& testo = {});
  // Writes what is still buffered; false when the disk refused it. Files
  // that are put in place together are all emptied before the first one
  // is closed.
  bool svuota();
  // Writes the file in place of the old one; false when it could not.
  bool chiudi();
  QString errore() const { return file_.errorString(); }

 private:
  QString conDichiarazione(const QString& testo);

  Codifica codifica_;
  bool html_ = false;
  bool dichiarato_ = false;  // the character set is declared
  QSaveFile file_;
};

// A file that a writer of its own creates by path (the PDF writer, a zip
// archive): it is written beside its final path under a name of this process
// and moved over the final path in one step, so the old file stays whole
// until the new one is. Unless it was moved into place, it is removed when
// this object goes. What writers killed before left in the folder (names as
// below) is removed when the first one of a run, or of ten minutes, starts
// there: never one whose process still runs on this PC, nor one untouched
// for less than ten minutes.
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

// Removes the temporaries that this program's writers leave beside
// `percorso` when their process dies while writing: FileTesto's (the
// file's name, "." and six letters or digits) and FileInSostituzione's (the
// name, "." the process's number and ".nuovo", and the temporary a zip
// archive being written under that name leaves, ".nuovo." and six letters
// or digits). Only once they are old enough that no writer can still be
// working on them, and never one named after a process that runs on this
// PC. Other files are never touched. The writers of single files whose
// name they choose call it (the F24 and CU telematic files).
void rimuoviProvvisoriAbbandonati(const QString& percorso);

// Opens the file for writing; when it cannot, tells the user with the
// program's standard message and returns false.
bool apriFile(FileTesto& file, const QString& percorso, Interazione& interazione);

// The message of a file that cannot be created.
QString messaggioFileNonCreato(const QString& percorso);
// Shows that message, as apriFile does.
void segnalaFileNonCreato(const QString& percorso, Interazione& interazione);

}  // namespace brivanto
