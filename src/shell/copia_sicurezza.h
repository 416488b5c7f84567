#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "contesto.h"
#include "esito.h"
#include "file_in_sostituzione.h"

namespace brivanto {

class FinestraPrincipale;
struct Istantanea;

// The scheduled backup is due when the last one (LASTBAK) was `giorni` days
// ago or more, or when LASTBAK reads as no date.
bool backupDovuto(const QString& lastBak, int giorni, const QDate& oggi);

// The archive of a day: "<installation code>_<yyyy-mm-dd>.zip"; without an
// installation code the program's name takes its place.
QString nomeArchivio(const QString& codiceInstallazione, const QDate& giorno);

// The longest installation code, in bytes of UTF-8, whose archives can be
// written: their names, and their temporaries' with them, are names a file
// system takes.
inline constexpr int codiceInstallazioneMassimo = nomeInteroNelProvvisorio - int(sizeof "_yyyy-mm-dd.zip" - 1);

// What the user reads after a backup asked for: where its archives went.
QString testoBackupEseguito(const QStringList& archivi);

enum class EsitoBackup { nonDovuto, riuscito, fallito };

// The zip backup of the database: a consistent copy of it packed into the
// day's archive in the Bak folder and, when the options name one, in the
// extra backup folder. Each archive is written beside the day's old one and
// takes its place only once it has been read back whole; a failure is shown
// to the user, appended to dbApp.err, and leaves LASTBAK where it was. What
// backups stopped half way (the program killed, a power cut) left in those
// folders goes at every call, the start's included, whether a backup is due
// or not.
class CopiaSicurezza {
 public:
  CopiaSicurezza(Contesto contesto, FinestraPrincipale& finestra);

  // `forzato`: no due test, and LASTBAK stays (the options' "Esegui ora!",
  // the maintenance resets). `usaCartellaDati`: the Bak folder under the
  // reports folder instead of the program folder.
  EsitoBackup eseguiBackup(bool forzato, bool usaCartellaDati);
  // The archives the last backup wrote.
  const QStringList& archivi() const { return archivi_; }

 private:
  // The folders the archives go into: Bak, and the extra one when set and
  // there.
  QStringList cartelle(bool usaCartellaDati) const;
  EsitoSemplice backupZip(bool usaCartellaDati);
  EsitoSemplice archivia(const Istantanea& istantanea, const QString& cartella);
  void registraErrore(const QString& motivo);

  Contesto c_;
  FinestraPrincipale& finestra_;
  QStringList archivi_;
};

}  // namespace brivanto
