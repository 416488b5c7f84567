#include "compattazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sys/stat.h>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "file_testo.h"
#include "file_vuoto.h"
#include "sincronizzazione.h"

namespace brivanto {

namespace {

EsitoSemplice erroreSql(const QSqlQuery& q, const QString& sql) {
  return EsitoSemplice::fallito(QStringLiteral("Errore SQL n° %1: %2\r\n%3")
                                    .arg(dialetto::numeroErrore(q.lastError()), q.lastError().text(), sql));
}

// The copy passes SQLite's own check of every page and index.
EsitoSemplice verificaIntegrita(const QString& file) {
  const QString nome = QStringLiteral("verifica-compattazione");
  EsitoSemplice esito = riuscito();
  {
    QSqlDatabase copia = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    copia.setDatabaseName(file);
    copia.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!copia.open()) {
      esito = EsitoSemplice::fallito(copia.lastError().text());
    } else {
      QSqlQuery q(copia);
      const QString sql = QStringLiteral("PRAGMA integrity_check");
      QStringList righe;
      if (!q.exec(sql)) esito = erroreSql(q, sql);
      while (esito && q.next()) righe << q.value(0).toString();
      if (esito && righe != QStringList{QStringLiteral("ok")})
        esito = EsitoSemplice::fallito(QStringLiteral("la copia compattata non è integra: ") + righe.join(u' '));
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return esito;
}

// With every connection closed SQLite has written its log into the file
// and removed it; a log still there would be read into the compacted file.
EsitoSemplice nessunRegistroAperto(const QString& file) {
  const QFileInfo registro(file + QStringLiteral("-wal"));
  if (registro.exists() && registro.size() > 0)
    return EsitoSemplice::fallito(QStringLiteral("il database è ancora aperto (") + registro.fileName() + u')');
  for (const QString& coda : {QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (QFileInfo::exists(file + coda) && !QFile::remove(file + coda))
      return EsitoSemplice::fallito(QStringLiteral("Impossibile togliere ") + file + coda);
  return riuscito();
}

// The copy, written by the database's own connection; the statement is gone
// when this returns, so the connection can close.
EsitoSemplice vacuumInto(AmbienteDati& db, const QString& compatto) {
  const QString sql = QStringLiteral("VACUUM INTO ?");
  QSqlQuery q(db.connessione());
  if (esegui(q, sql, {compatto})) return riuscito();
  db.controllaDanno(q.lastError());
  return erroreSql(q, sql);
}

EsitoSemplice scambia(const QString& compatto, const QString& file) {
  if (EsitoSemplice fatto = nessunRegistroAperto(file); !fatto) return fatto;
  if (EsitoSemplice fatto = sostituisciFile(compatto, file); !fatto) return fatto;
  return sincronizzaCartella(QFileInfo(file).absolutePath());
}

}  // namespace

EsitoSemplice compattaDatabase(AmbienteDati& db) {
  if (db.motore() != dialetto::Motore::sqlite) return riuscito();
  const ConfigurazioneDatabase configurazione = db.configurazione();
  const QString file = configurazione.fileSqlite;
  const QString compatto = QFileInfo(file).dir().filePath(QLatin1String(nomeFileCompattazione));
  if (QFileInfo::exists(compatto) && !QFile::remove(compatto))
    return EsitoSemplice::fallito(QStringLiteral("Impossibile togliere ") + compatto);
  // The copy takes the database's place: made empty with its permissions,
  // never SQLite's own for a new file, it is read by no one who could not
  // read the database.
  struct stat database;
  EsitoSemplice pronto = ::stat(QFile::encodeName(file).constData(), &database) == 0
                             ? creaFileVuoto(compatto, database.st_mode & 0777)
                             : EsitoSemplice::fallito(QStringLiteral("Impossibile leggere i permessi di ") + file);
  if (pronto) pronto = vacuumInto(db, compatto);
  if (pronto) pronto = verificaIntegrita(compatto);
  if (pronto) pronto = sincronizzaFile(compatto);
  if (!pronto) {
    QFile::remove(compatto);
    return pronto;
  }
  db.chiudi();
  const EsitoSemplice scambiato = scambia(compatto, file);
  if (!scambiato) QFile::remove(compatto);
  if (const EsitoSemplice riaperto = db.apri(configurazione); !riaperto)
    return EsitoSemplice::fallito(QStringLiteral("Impossibile riaprire il database: ") + riaperto.motivo());
  return scambiato;
}

}  // namespace brivanto
