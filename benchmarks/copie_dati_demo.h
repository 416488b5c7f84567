#pragma once

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "configurazione_database.h"

// The demo data of a benchmark that stores on copies of them: the SQLite
// file of a folder, or, with BRIVANTO_DB naming a PostgreSQL database that
// "genera_dati_demo" filled under the same variable, that database: then
// every folder the benchmark works in names in its database.conf a database
// of its own on that server, a copy made from another folder's, and the
// copies are dropped at the end (CopieSulServer).
namespace brivanto::bench {

// The URI of the server's demo data, empty on SQLite. Read once, and taken
// from the environment so that each folder's database.conf names its copy.
inline const QString& uriDatiDemo() {
  static const QString uri = [] {
    const QString u = qEnvironmentVariable("BRIVANTO_DB").trimmed();
    qunsetenv("BRIVANTO_DB");
    return u;
  }();
  return uri;
}

// A connection to the server's own database, for statements on whole
// databases, closed with the object.
class ServerDatiDemo {
 public:
  ServerDatiDemo() {
    const auto c = configurazioneDaURI(uriDatiDemo());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome_);
    if (!c) return;
    db.setHostName(c->host);
    db.setPort(c->porta);
    db.setUserName(c->utente);
    db.setPassword(c->password);
    db.setDatabaseName(QStringLiteral("postgres"));
    // "does not exist, skipping" is no news here.
    if (db.open()) esegui(QStringLiteral("SET client_min_messages = warning"));
  }
  ~ServerDatiDemo() {
    QSqlDatabase::database(nome_, false).close();
    QSqlDatabase::removeDatabase(nome_);
  }
  ServerDatiDemo(const ServerDatiDemo&) = delete;
  ServerDatiDemo& operator=(const ServerDatiDemo&) = delete;

  bool esegui(const QString& sql) { return eseguita(sql).has_value(); }
  // The first column of the statement's rows; empty on error.
  QStringList colonna(const QString& sql) { return eseguita(sql).value_or(QStringList()); }

 private:
  std::optional<QStringList> eseguita(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (!q.exec(sql)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
      return std::nullopt;
    }
    QStringList valori;
    while (q.next()) valori << q.value(0).toString();
    return valori;
  }

  const QString nome_ = QStringLiteral("copie_dati_demo");
};

// The prefix of this process's copies on the server.
inline QString prefissoCopie() { return QStringLiteral("bench_%1_").arg(QCoreApplication::applicationPid()); }

// Makes the folder's database.conf name the database `database` of the
// demo data's server, or the demo data's own.
inline bool indicaDatabase(const QString& cartella, const QString& database = {}) {
  QUrl uri(uriDatiDemo());
  if (!database.isEmpty()) uri.setPath(u'/' + database);
  QFile conf(QDir(cartella).filePath(nomeFileConnessione));
  return QDir().mkpath(cartella) && conf.open(QIODevice::WriteOnly) &&
         conf.write(uri.toString(QUrl::FullyEncoded).toUtf8() + '\n') > 0;
}

// The database of the folder `a` made anew as a copy of that of `da`: its
// file, or a database on the server named after `a`.
inline bool copiaDatiDemo(const QString& da, const QString& a) {
  if (uriDatiDemo().isEmpty()) {
    QDir().mkpath(a);
    QFile::remove(QDir(a).filePath(nomeFileDatabase));
    return QFile::copy(QDir(da).filePath(nomeFileDatabase), QDir(a).filePath(nomeFileDatabase));
  }
  const auto origine = configurazioneDatabase(da);
  if (!origine) return false;
  const QString copia =
      prefissoCopie() +
      QString::fromLatin1(QCryptographicHash::hash(QDir(a).absolutePath().toUtf8(), QCryptographicHash::Md5).toHex().left(16));
  // The name the user gave, quoted as a name.
  const QString modello = u'"' + QString(origine->nomeDatabase).replace(u'"', QStringLiteral("\"\"")) + u'"';
  ServerDatiDemo server;
  // A copy of the files is the quickest; servers before version 15 know no other.
  const bool copiaDeiFile =
      server.colonna(QStringLiteral("SELECT current_setting('server_version_num')::int >= 150000")).value(0) ==
      QLatin1String("true");
  return server.esegui(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(copia)) &&
         server.esegui(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copia, modello) +
                       (copiaDeiFile ? QStringLiteral(" STRATEGY FILE_COPY") : QString())) &&
         indicaDatabase(a, copia);
}

// Opens the database of the folder, a file or a copy on the server.
inline bool apriDatiDemo(AmbienteDati& db, const QString& cartella) {
  const auto c = configurazioneDatabase(cartella);
  return c && db.apri(*c);
}

// Drops this process's copies from the server when it goes.
struct CopieSulServer {
  CopieSulServer() { uriDatiDemo(); }
  ~CopieSulServer() {
    if (uriDatiDemo().isEmpty()) return;
    ServerDatiDemo server;
    const QStringList copie = server.colonna(
        QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, '%1')").arg(prefissoCopie()));
    for (const QString& copia : copie) server.esegui(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(copia));
  }
};

}  // namespace brivanto::bench
