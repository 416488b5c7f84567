#include "registri.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>

#include "dialetto.h"

namespace brivanto::test {

void RegistroInterazione::messaggio(const QString& testo, const QString& titolo, Icona icona) {
  voci.append({testo, titolo, icona, false});
  if (mentreAperto) mentreAperto();
}

bool RegistroInterazione::domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito) {
  voci.append({testo, titolo, icona, true, noPredefinito});
  return risposte.isEmpty() ? false : risposte.takeFirst();
}

bool provaSuPostgreSQL() { return qEnvironmentVariable("BRIVANTO_TEST_MOTORE") == QLatin1String("postgresql"); }

void rifiutaScritture(const QSqlDatabase& db, const QString& tabella, const QString& operazione,
                      const QString& quando) {
  QSqlQuery q(db);
  const QString nome = QStringLiteral("rifiuta_") + tabella + u'_' + operazione;
  const QString condizione = quando.isEmpty() ? QStringLiteral("true") : quando;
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

namespace {

// Runs one statement on the test server's own database.
bool sulServer(const QString& sql) {
  const auto c = configurazioneDaURI(qEnvironmentVariable("BRIVANTO_TEST_PG"));
  if (!c) {
    ADD_FAILURE() << "PostgreSQL di prova non avviato (BRIVANTO_TEST_PG): " << c.motivo().toStdString();
    return false;
  }
  bool ok = false;
  const QString nome = QStringLiteral("server-") + QUuid::createUuid().toString(QUuid::Id128);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(c->host);
    db.setPort(c->porta);
    db.setUserName(c->utente);
    db.setPassword(c->password);
    db.setDatabaseName(c->nomeDatabase);
    QSqlQuery q(db);
    ok = db.open() && q.exec(sql);
    if (!ok) ADD_FAILURE() << sql.toStdString() << ": " << db.lastError().text().toStdString() << q.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase(nome);
  return ok;
}

}  // namespace

DatabaseVuoto::DatabaseVuoto(const QString& cartella) {
  if (!provaSuPostgreSQL()) {
    specifica_ = QDir(cartella).filePath(QStringLiteral("dbApp.db"));
    return;
  }
  schema_ = QStringLiteral("prova_") + QUuid::createUuid().toString(QUuid::Id128);
  sulServer(QStringLiteral("CREATE SCHEMA ") + schema_);
  QUrl uri(qEnvironmentVariable("BRIVANTO_TEST_PG"));
  uri.setQuery(QStringLiteral("options=-csearch_path%3D") + schema_ +
               QStringLiteral(",public%20-cclient_min_messages%3Dwarning"));
  specifica_ = uri.toString(QUrl::FullyEncoded);
}

DatabaseVuoto::~DatabaseVuoto() {
  if (!schema_.isEmpty()) sulServer(QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
}

ConfigurazioneDatabase DatabaseVuoto::configurazione() const {
  const auto c = configurazioneDaTesto(specifica_);
  if (!c) {
    ADD_FAILURE() << c.motivo().toStdString();
    return {};
  }
  return *c;
}

CartellaDiProva::CartellaDiProva() {
  if (!provaSuPostgreSQL()) return;
  QFile file(cartella_.filePath(nomeFileConnessione));
  if (!file.open(QIODevice::WriteOnly) || file.write(vuoto_.specifica().toUtf8() + '\n') < 0)
    ADD_FAILURE() << "database.conf non scritto";
}

QString elenco(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) return QStringLiteral("(errore) ") + q.lastError().text();
  QStringList righe;
  while (q.next()) righe << q.value(0).toString();
  return righe.join(u',');
}

DatabaseDiProva::DatabaseDiProva() : db(std::make_unique<AmbienteDati>(interazione, azioni)) {
  if (const EsitoSemplice aperto = db->apri(configurazione()); !aperto) ADD_FAILURE() << aperto.motivo().toStdString();
}

void DatabaseDiProva::esegui(const QString& sql, const QVariantList& valori) {
  const dialetto::Motore motore = db->motore();
  const bool creazione = sql.trimmed().startsWith(QStringLiteral("create table"), Qt::CaseInsensitive);
  QSqlQuery q(db->connessione());
  if (!brivanto::esegui(q, creazione ? dialetto::traduciDDL(motore, sql) : sql, valori)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
  // Fixture rows bring their own ids; the engine's next id must follow.
  const QString tabella = AmbienteDati::tabellaInserita(sql);
  if (!tabella.isEmpty() && motore == dialetto::Motore::postgresql && db->idDaRestituire(tabella)) q.exec(dialetto::allineaContatore(motore, tabella));
}

QVariant DatabaseDiProva::valore(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(db->connessione());
  if (!brivanto::esegui(q, sql, valori) || !q.next()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.value(0);
}

}  // namespace brivanto::test
