#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "esito.h"

namespace brivanto {

class AmbienteDati;
class FinestraLiveUpdate;
class LogLiveUpdate;

// The upgrade script the database package of a release carries.
inline const QString nomeScriptAggiornamento = QStringLiteral("updACCESS.txt");

// The number a version "a.b.c" counts as: a × 100 + b + c ÷ 1000, in single
// precision ("3.03.076" is 303.076); none when it has not three numbers.
std::optional<float> numeroVersione(const QString& versione);

// A line of the script or of a loaded file that is passed over: empty, a
// comment ("*" first) or of 10 characters or fewer. `riga` is trimmed.
bool rigaIgnorata(const QString& riga);

// The name of the SQL file a "LOAD FROM" line loads: the rest of the line in
// capitals, without ";" ("LOAD FROM SQL_Comuni;" loads SQL_COMUNI). Only
// "SQL_" followed by letters, digits and "_" is a name; the reason when not.
Esito<QString> nomeCaricamento(const QString& riga);

// The step label while a file loads: "[ . ] Import " and the first 10
// characters of the name without "SQL_" and "_", then "...".
QString etichettaCaricamento(const QString& nome);

// The count of the loaded statements as the window shows it: at least three
// digits, grouped by "." (5 → "005", 1234 → "1.234").
QString testoContatore(qint64 n);

// Runs the upgrade script of a staging folder on the open database, within
// the write transaction its caller holds: the sections whose version is
// newer than the database's, one SQL statement a line, and the SQL files of
// the folder that "LOAD FROM" lines name. The first statement the engine
// refuses ends the run with the reason (file, line, statement and error),
// for the caller to roll everything back: a section is never half applied,
// and the statement that raises the version in `ver` counts only with the
// rest.
class ScriptAggiornamento {
 public:
  ScriptAggiornamento(AmbienteDati& db, QString cartella, FinestraLiveUpdate& finestra, LogLiveUpdate& log);

  // `versioneDatabase`: the `num` of `ver`; blank, every section applies.
  EsitoSemplice esegui(const QString& versioneDatabase);

 private:
  EsitoSemplice eseguiIstruzione(const QString& sql, const QString& file, int riga);
  EsitoSemplice importaFileSQL(const QString& nome);
  Esito<QStringList> leggiRighe(const QString& percorso);

  AmbienteDati& db_;
  QString cartella_;
  FinestraLiveUpdate& finestra_;
  LogLiveUpdate& log_;
};

}  // namespace brivanto
