#include "istantanea_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "file_vuoto.h"

namespace brivanto {

namespace {

// A value of a libpq connection string, quoted.
QString valoreConnessione(QString valore) {
  valore.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + valore + u'\'';
}

// A name matched literally by pg_dump's patterns.
QString nomeLetterale(QString nome) { return u'"' + nome.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

Esito<Istantanea> fallita(const QString& motivo) { return Esito<Istantanea>::fallito(motivo); }

Esito<Istantanea> vacuumInto(AmbienteDati& db, const QString& file) {
  const QString sql = QStringLiteral("VACUUM INTO ?");
  QSqlQuery q(db.connessione());
  if (esegui(q, sql, {file})) return Istantanea{file, QFileInfo(db.configurazione().fileSqlite).fileName()};
  db.controllaDanno(q.lastError());
  return fallita(QStringLiteral("Errore SQL n° %1: %2\r\n%3")
                     .arg(dialetto::numeroErrore(q.lastError()), q.lastError().text(), sql));
}

// pg_dump of the schema the program works in, with the extension its text
// columns need, as plain SQL that psql restores. The password travels in the
// child's environment, never on its command line.
Esito<Istantanea> pgDump(AmbienteDati& db, const QString& file) {
  QSqlQuery q(db.connessione());
  if (!q.exec(QStringLiteral("SELECT current_schema()")) || !q.next())
    return fallita(QStringLiteral("Schema del database non letto: ") + q.lastError().text());
  const ConfigurazioneDatabase& c = db.configurazione();
  QStringList connessione = {QStringLiteral("host=") + valoreConnessione(c.host),
                             QStringLiteral("port=%1").arg(c.porta),
                             QStringLiteral("user=") + valoreConnessione(c.utente),
                             QStringLiteral("dbname=") + valoreConnessione(c.nomeDatabase)};
  for (const QString& opzione : c.opzioni.split(u';', Qt::SkipEmptyParts))
    connessione << opzione.section(u'=', 0, 0) + u'=' + valoreConnessione(opzione.section(u'=', 1));
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("PGPASSWORD"), c.password);
  ambiente.insert(QStringLiteral("PGOPTIONS"), c.parametriServer.join(u' '));
  ambiente.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
  QProcess dump;
  dump.setProcessEnvironment(ambiente);
  dump.start(QStringLiteral("pg_dump"),
             {QStringLiteral("--format=plain"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
              QStringLiteral("--schema=") + nomeLetterale(q.value(0).toString()), QStringLiteral("--extension=citext"),
              QStringLiteral("--file=") + file, QStringLiteral("--dbname=") + connessione.join(u' ')});
  if (!dump.waitForStarted())
    return fallita(QStringLiteral("Impossibile avviare pg_dump (%1): installare il client di PostgreSQL della "
                                  "versione del server.")
                       .arg(dump.errorString()));
  dump.closeWriteChannel();
  dump.waitForFinished(-1);
  if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
    return fallita(QStringLiteral("pg_dump non riuscito: ") + QString::fromLocal8Bit(dump.readAllStandardError()).trimmed());
  return Istantanea{file, c.nomeDatabase + QStringLiteral(".sql")};
}

}  // namespace

QString percorsoIstantanea(const AmbienteDati& db, const QString& cartella) {
  return QDir(cartella).filePath(db.motore() == dialetto::Motore::sqlite ? QStringLiteral("dbAppBAK.db")
                                                                          : QStringLiteral("dbAppBAK.sql"));
}

Esito<Istantanea> istantaneaDatabase(AmbienteDati& db, const QString& cartella) {
  const QString file = percorsoIstantanea(db, cartella);
  if (QFile::exists(file) && !QFile::remove(file))
    return fallita(QStringLiteral("Impossibile sostituire la copia temporanea ") + file);
  // The copy holds the whole database: made empty for its owner alone, it
  // is written into as it is (VACUUM INTO takes an empty file, pg_dump
  // empties it).
  if (const EsitoSemplice creata = creaFileVuoto(file, 0600); !creata)
    return fallita(QStringLiteral("Impossibile creare la copia temporanea ") + creata.motivo());
  Esito<Istantanea> copia = db.motore() == dialetto::Motore::sqlite ? vacuumInto(db, file) : pgDump(db, file);
  if (!copia) QFile::remove(file);
  return copia;
}

}  // namespace brivanto
