#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

// The options of an installation: the features, texts and codes only some
// clubs have, set for the installation by whoever installs it, with the
// command `brivanto --opzioni`, not by the user at the windows (five of the
// features are also in the "Funzioni" tab of "Configurazioni"). They are
// rows of table `setup` like the other settings, shared by every PC of the
// database; a program already running reads them at its next start.
namespace brivanto {

// The values an option takes.
enum class ValoriOpzione {
  siNo,                 // 0 (off, the default) or 1
  siglaModello,         // 0 (the default), 1 or 2
  famigliaContratti,    // "" (the default pair), 201611A, PTEV, QRU or QX
  codiceAzienda,        // up to six digits, or nothing
  codiceInstallazione,  // a text a file's name can hold (it is in some), or nothing
  testo,                // any text
};

struct OpzioneInstallazione {
  QString chiave;
  ValoriOpzione valori;
  QString spiegazione;
};

// Every per-installation option, in the order the command lists them.
const QList<OpzioneInstallazione>& opzioniInstallazione();

// `brivanto --opzioni [CHIAVE=VALORE ...]` on the database of the data
// folder (`argomenti`: the words after --opzioni). With no word it lists
// every option with its value; with words it checks every one first, then
// stores them together, all or none. What it tells goes to `uscita`,
// refusals and failures to `errori`, in Italian. It works only on an
// installation: a data folder whose database the program made (the SQLite
// file there, or the server's database with the program's tables); it
// creates none. Exit code 0 when done, 64 when a word was refused or there
// is no installation there (nothing stored), 1 when the database could not
// be opened or written.
int comandoOpzioni(const QStringList& argomenti, QTextStream& uscita, QTextStream& errori);

}  // namespace brivanto
