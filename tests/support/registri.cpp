/*
 * Gives tests recorded dialogs and a database of their own, on the engine the environment chooses.
 * On PostgreSQL a DatabaseVuoto connects through ServerDiProva, has modelloPronto find or build a
 * model for the schema version, copies it under a random name and drops the copy at its end; on
 * SQLite it only names a file. CartellaDiProva writes the resulting connection text into a folder,
 * while DatabaseDiProva opens an AmbienteDati on it. Errors are added as test failures instead of
 * being thrown.
 */
#include "registri.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>

#include "dialetto.h"
#include "schema.h"

namespace brivanto::test {

void RegistroInterazione::messaggio(const QString& testo, const QString& titolo, Icona icona) {
  voci.append({testo, titolo, icona, false});
  // Runs after the entry is recorded, so the callback finds the open message as the last of
  // `voci`.
  if (mentreAperto) mentreAperto();
}

bool RegistroInterazione::domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito) {
  voci.append({testo, titolo, icona, true, noPredefinito});
  // Must run before the answer is taken: conInvio queues the answer to this very question from
  // here.
  if (mentreAperto) mentreAperto();
  return risposte.isEmpty() ? false : risposte.takeFirst();
}

// The pointer leads into `voci`; recording another entry may move the list and leave it dangling.
const RegistroInterazione::Voce* RegistroInterazione::voce(const QString& parte) const {
  for (const Voce& v : voci)
    if (v.testo.contains(parte)) return &v;
  return nullptr;
}

bool RegistroInterazione::chiestaConNo(const QString& parte) const {
  const Voce* v = voce(parte);
  return v && v->domanda && v->noPredefinito;
}

void conInvio(RegistroInterazione& i) {
  i.risposte.clear();
  // Replaces any callback set before. A question whose default is No (`noPredefinito` true) queues
  // false, any other queues true. The lambda refers to this recorder, so a copy of the recorder
  // would still feed the first one.
  i.mentreAperto = [&i] {
    if (i.voci.last().domanda) i.risposte = {!i.voci.last().noPredefinito};
  };
}

// Unset or any other value means SQLite.
bool provaSuPostgreSQL() { return qEnvironmentVariable("BRIVANTO_TEST_MOTORE") == QLatin1String("postgresql"); }

void rifiutaScritture(const QSqlDatabase& db, const QString& tabella, const QString& operazione,
                      const QString& quando) {
  QSqlQuery q(db);
  // The name comes from table and operation alone, so a second call for the same pair on one
  // database fails at "create trigger", even with another condition.
  const QString nome = QStringLiteral("rifiuta_") + tabella + u'_' + operazione;
  const QString condizione = quando.isEmpty() ? QStringLiteral("true") : quando;
  // PostgreSQL triggers need a function to call, hence two statements there and one on SQLite. The
  // refusals differ in effect: SQLite's abort undoes the statement and leaves the transaction
  // open, while an exception in PostgreSQL fails the whole transaction until it is rolled back.
  const QStringList sql =
      provaSuPostgreSQL()
          ? QStringList{QStringLiteral("create or replace function %1() returns trigger language plpgsql as $$ "
                                       "begin if %2 then raise exception 'rifiutato'; end if; return new; end $$")
                            .arg(nome, condizione),
                        QStringLiteral("create trigger %1 before %2 on %3 for each row execute function %1()")
                            .arg(nome, operazione, tabella)}
          : QStringList{QStringLiteral("create trigger %1 before %2 on %3%4 begin select raise(abort, 'rifiutato'); end")
                            .arg(nome, operazione, tabella, quando.isEmpty() ? QString() : QStringLiteral(" when ") + quando)};
  for (const QString& istruzione : sql)
    EXPECT_TRUE(q.exec(istruzione)) << istruzione.toStdString() << q.lastError().text().toStdString();
}

// A connection to the test server's own database, for statements on whole
// databases.
class ServerDiProva {
 public:
  // Qt keeps connections by name, and adding one under a name in use replaces the earlier; a
  // random name lets several of these live together.
  ServerDiProva() : nome_(QStringLiteral("server-") + QUuid::createUuid().toString(QUuid::Id128)) {
    const auto c = configurazioneDaURI(qEnvironmentVariable("BRIVANTO_TEST_PG"));
    if (!c) {
      ADD_FAILURE() << "PostgreSQL di prova non avviato (BRIVANTO_TEST_PG): " << c.motivo().toStdString();
      return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome_);
    db.setHostName(c->host);
    db.setPort(c->porta);
    db.setUserName(c->utente);
    db.setPassword(c->password);
    db.setDatabaseName(c->nomeDatabase);
    if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
  }
  ~ServerDiProva() {
    // `false` keeps Qt from opening the connection just to close it. The handle is a temporary,
    // gone before removeDatabase, which wants no handle left in use.
    QSqlDatabase::database(nome_, false).close();
    QSqlDatabase::removeDatabase(nome_);
  }
  ServerDiProva(const ServerDiProva&) = delete;
  ServerDiProva& operator=(const ServerDiProva&) = delete;

  bool esegui(const QString& sql, const QVariantList& valori = {}) { return eseguita(sql, valori).has_value(); }
  // The first value of the statement's first row; invalid on error.
  QVariant valore(const QString& sql, const QVariantList& valori = {}) {
    return eseguita(sql, valori).value_or(QVariant());
  }

 private:
  // No value means the statement failed; an invalid QVariant means it ran but gave no row. CREATE
  // DATABASE gives no row, yet esegui reports success.
  std::optional<QVariant> eseguita(const QString& sql, const QVariantList& valori) {
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (!brivanto::esegui(q, sql, valori)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return std::nullopt;
    }
    return q.next() ? q.value(0) : QVariant();
  }

  QString nome_;
};

namespace {

// The test server's URI for one of its databases.
QString uriDatabase(const QString& database) {
  QUrl uri(qEnvironmentVariable("BRIVANTO_TEST_PG"));
  uri.setPath(u'/' + database);
  // Replaces any parameters in the variable. The inner equals sign stays encoded as %3D, being
  // part of the option's value.
  uri.setQuery(QStringLiteral("options=-cclient_min_messages%3Dwarning"));
  return uri.toString(QUrl::FullyEncoded);
}

// The name of the model database of this test program and schema version:
// a rebuilt program makes a new one, so a model never outlives the code
// that made it.
QString nomeModello(const QString& versione) {
  const QFileInfo programma(QCoreApplication::applicationFilePath());
  QCryptographicHash impronta(QCryptographicHash::Sha1);
  impronta.addData(programma.absoluteFilePath().toUtf8());
  impronta.addData(QByteArray::number(programma.size()));
  impronta.addData(QByteArray::number(programma.lastModified().toMSecsSinceEpoch()));
  impronta.addData(versione.toUtf8());
  // 8 characters and 24 hexadecimal digits make 32, or 41 with the suffix of the building site,
  // within PostgreSQL's 63. Lower case letters, digits and underscores need no quotes in the
  // statements below.
  return QStringLiteral("modello_") + QString::fromLatin1(impronta.result().toHex().left(24));
}

// Builds the model under a lock that every test program of the server
// shares, so it is built once; a model left half-built by a program that
// died is built again. Earlier models of the same program go.
QString modelloPronto(ServerDiProva& s, const QString& versione) {
  const QString nome = nomeModello(versione);
  const QString programma = QCoreApplication::applicationFilePath();
  // The lock belongs to the session, so the server frees it when a program dies holding it.
  if (!s.esegui(QStringLiteral("SELECT pg_advisory_lock(724301)"))) return {};
  const auto presente = [&s](const QString& database) {
    return s.valore(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {database}).toInt() > 0;
  };
  bool pronto = presente(nome);
  if (!pronto) {
    // The schema is built under this provisional name and renamed only when complete, so a
    // database found under the final name is never a half-made one.
    const QString cantiere = nome + QStringLiteral("_cantiere");
    if (presente(cantiere)) s.esegui(QStringLiteral("DROP DATABASE ") + cantiere + QStringLiteral(" WITH (FORCE)"));
    if (s.esegui(QStringLiteral("CREATE DATABASE ") + cantiere)) {
      RegistroInterazione interazione;
      AzioniRegistrate azioni;
      {
        AmbienteDati db(interazione, azioni);
        const auto c = configurazioneDaURI(uriDatabase(cantiere));
        const EsitoSemplice aperto = c ? db.apri(*c) : EsitoSemplice::fallito(c.motivo());
        // When opening fails its result is passed on and the schema is not attempted, so the
        // failure below gives the first reason.
        const EsitoSemplice schema = aperto ? preparaSchema(db, versione) : aperto;
        if (!schema) ADD_FAILURE() << "modello " << nome.toStdString() << ": " << schema.motivo().toStdString();
        pronto = static_cast<bool>(schema);
        // PostgreSQL does not rename a database that has sessions connected.
        db.chiudi();
      }
      // A copy needs the model without connections.
      pronto = pronto && s.esegui(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(cantiere, nome)) &&
               s.esegui(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(nome, QString(programma).replace(u'\'', QStringLiteral("''"))));
    }
    if (pronto) {
      // Earlier models are known by the program path stored as their comment, so those of other
      // test programs stay. The underscore is escaped because LIKE takes a bare one for any
      // character. With no match string_agg gives null, and the loop has nothing to do.
      const QVariant elenco = s.valore(
          QStringLiteral("SELECT string_agg(d.datname, ',') FROM pg_database d JOIN pg_shdescription c ON c.objoid = d.oid "
                         "WHERE d.datname LIKE 'modello\\_%' AND d.datname <> ? AND c.description = ?"),
          {nome, programma});
      for (const QString& vecchio : elenco.toString().split(u',', Qt::SkipEmptyParts))
        s.esegui(QStringLiteral("DROP DATABASE IF EXISTS ") + vecchio + QStringLiteral(" WITH (FORCE)"));
    }
  }
  s.esegui(QStringLiteral("SELECT pg_advisory_unlock(724301)"));
  return pronto ? nome : QString();
}

}  // namespace

DatabaseVuoto::DatabaseVuoto(const QString& cartella, const QString& versioneSchema) {
  if (!provaSuPostgreSQL()) {
    // Nothing is created here and the schema version is not used: only the path is set.
    specifica_ = QDir(cartella).filePath(QStringLiteral("dbApp.db"));
    return;
  }
  server_ = std::make_unique<ServerDiProva>();
  const QString modello = versioneSchema.isEmpty() ? QString() : modelloPronto(*server_, versioneSchema);
  if (!versioneSchema.isEmpty() && modello.isEmpty()) return;
  // A copy of the files is the quickest way to a small database; servers
  // before version 15 know no other.
  const bool copiaDeiFile =
      server_->valore(QStringLiteral("SELECT current_setting('server_version_num')::int >= 150000")).toBool();
  // Id128 is a UUID without braces or hyphens, so this name needs no quotes either. It is kept
  // only if the database is made, since the destructor drops whatever is named here.
  database_ = QStringLiteral("prova_") + QUuid::createUuid().toString(QUuid::Id128);
  if (!server_->esegui(QStringLiteral("CREATE DATABASE ") + database_ +
                       (modello.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + modello) +
                       (copiaDeiFile ? QStringLiteral(" STRATEGY FILE_COPY") : QString())))
    database_.clear();
  specifica_ = uriDatabase(database_);
}

DatabaseVuoto::~DatabaseVuoto() {
  // The server connection is a member and so still open here. FORCE ends sessions that a test left
  // on the database, which would otherwise block the drop.
  if (!database_.isEmpty()) server_->esegui(QStringLiteral("DROP DATABASE ") + database_ + QStringLiteral(" WITH (FORCE)"));
}

ConfigurazioneDatabase DatabaseVuoto::configurazione() const {
  const auto c = configurazioneDaTesto(specifica_);
  if (!c) {
    ADD_FAILURE() << c.motivo().toStdString();
    return {};
  }
  return *c;
}

// `cartella_` must stay declared before `vuoto_`, which takes its path.
CartellaDiProva::CartellaDiProva(const QString& versioneSchema) : vuoto_(cartella_.path(), versioneSchema) {
  if (!provaSuPostgreSQL()) return;
  QFile file(cartella_.filePath(nomeFileConnessione));
  if (!file.open(QIODevice::WriteOnly) || file.write(vuoto_.specifica().toUtf8() + '\n') < 0)
    ADD_FAILURE() << "database.conf non scritto";
}

// An error comes back as text, so it shows up in the comparison a test makes. A null value leaves
// an empty place: 1, null, 3 give "1,,3".
QString elenco(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) return QStringLiteral("(errore) ") + q.lastError().text();
  QStringList righe;
  while (q.next()) righe << q.value(0).toString();
  return righe.join(u',');
}

// Members are destroyed in reverse order of declaration: `db` goes first, then `vuoto` drops the
// database, then the folder is removed. `db` also refers to `interazione` and `azioni`, which must
// be declared before it.
DatabaseDiProva::DatabaseDiProva(const QString& versioneSchema)
    : vuoto(cartella.path(), versioneSchema), db(std::make_unique<AmbienteDati>(interazione, azioni)) {
  if (const EsitoSemplice aperto = db->apri(configurazione()); !aperto) ADD_FAILURE() << aperto.motivo().toStdString();
}

void DatabaseDiProva::esegui(const QString& sql, const QVariantList& valori) {
  const dialetto::Motore motore = db->motore();
  // Only table creation is translated for the engine; other statements run as written and must
  // suit both.
  const bool creazione = sql.trimmed().startsWith(QStringLiteral("create table"), Qt::CaseInsensitive);
  QSqlQuery q(db->connessione());
  if (!brivanto::esegui(q, creazione ? dialetto::traduciDDL(motore, sql) : sql, valori)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
  // Fixture rows bring their own ids; the engine's next id must follow.
  const QString tabella = AmbienteDati::tabellaInserita(sql);
  // An explicit id does not advance a PostgreSQL sequence: after a fixture row with id 1, a fresh
  // sequence would hand out 1 again.
  if (!tabella.isEmpty() && motore == dialetto::Motore::postgresql && db->idDaRestituire(tabella)) q.exec(dialetto::allineaContatore(motore, tabella));
}

QVariant DatabaseDiProva::valore(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(db->connessione());
  // Unlike ServerDiProva's, this one counts a missing row as a failure too.
  if (!brivanto::esegui(q, sql, valori) || !q.next()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.value(0);
}

}  // namespace brivanto::test
