#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "esito.h"
#include "file_in_sostituzione.h"

namespace brivanto {

class Interazione;

// The writer of every document and export: Windows-1252 (or UTF-8 without
// BOM for XML), lines ended by CR LF. A character the code page lacks
// becomes "?", except in an HTML document (a name ending in .html, .htm or
// .doc, the documents Word opens as HTML), where it is written as a numeric
// character reference and so shows as itself; an HTML document also
// declares its character set right after its first <html> tag, so a browser
// on a desktop of another code page reads "€" and accents as written. The
// file is written as a FileInSostituzione and replaces the old one only when
// it is closed whole, so a failed run never leaves half a file; an old file
// that is read-only stays as it is.
class FileTesto {
 public:
  enum class Codifica { windows1252, utf8 };
  explicit FileTesto(Codifica codifica = Codifica::windows1252) : codifica_(codifica) {}

  bool apri(const QString& percorso);
  // Opens a file of a name no one has: true, or false when a file of that
  // name is there or another writer, of this computer or another, is
  // writing one; the reason (errore) when it cannot be written. Nothing is
  // under the name until the file is closed whole, so a writer killed half
  // way leaves no file there.
  // Its temporary is named with `cifre` when given (cifreProvvisorio).
  Esito<bool> apriNuovo(const QString& percorso, const QString& cifre = {});
  // Opens the file as apri does, to be put in place only where no file has
  // its name when it is closed: one there stays, chiudi() fails and
  // nomeOccupato() says so. Files opened with apriNuovo are closed so too.
  bool apriSenzaSostituire(const QString& percorso);
  bool nomeOccupato() const { return nomeOccupato_; }
  // Opens a file of a name no one has in the folder, as apriNuovo: the name
  // as given, else with "_2", "_3" … before the extension. The path taken,
  // or the reason when the folder lets no file be created there.
  Esito<QString> apriLibero(const QString& cartella, const QString& nome);
  void scrivi(const QString& testo);
  void scriviRiga(const QString& testo = {});
  // Writes what is still buffered; false when the disk refused it. Files
  // that are put in place together are all emptied before the first one
  // is closed.
  bool svuota();
  // Writes the file in place of the old one; false when it could not.
  bool chiudi();
  // Gives the file up: nothing of it is put in place.
  void abbandona();
  // Why the file could not be opened or written, in Italian.
  const QString& errore() const { return errore_; }

 private:
  bool apri(const QString& percorso, const QString& cifre);
  QString conDichiarazione(const QString& testo);

  Codifica codifica_;
  bool html_ = false;
  bool dichiarato_ = false;  // the character set is declared
  bool nomeOccupato_ = false;
  QString errore_;
  QByteArray daScrivere_;  // written into the temporary when it grows big or on svuota
  std::optional<FileInSostituzione> sostituzione_;
};

// Opens the file for writing; when it cannot, tells the user with the
// program's standard message and the reason, and returns false.
bool apriFile(FileTesto& file, const QString& percorso, Interazione& interazione);

// The message of a file that cannot be created: the reason when there is
// one, then what the user may check.
QString messaggioFileNonCreato(const QString& percorso, const QString& motivo);
// The names of the files at `percorsi`, one a line, the first few only of
// a long list.
QString elencoFile(const QStringList& percorsi);
// Shows that message, as apriFile does.
void segnalaFileNonCreato(const QString& percorso, const QString& motivo, Interazione& interazione);

}  // namespace brivanto
