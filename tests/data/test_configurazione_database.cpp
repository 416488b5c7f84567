#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "configurazione_database.h"

using namespace brivanto;

TEST(ConfigurazioneDatabase, DallIndirizzo) {
  const auto c = configurazioneDaURI(
      " postgresql://segreteria:p%40ss%20word@db.club.lan:5433/brivanto?sslmode=require&options=-csearch_path%3Dclub ");
  ASSERT_TRUE(c) << c.motivo().toStdString();
  EXPECT_EQ(c->motore, dialetto::Motore::postgresql);
  EXPECT_EQ(c->host, "db.club.lan");
  EXPECT_EQ(c->porta, 5433);
  EXPECT_EQ(c->utente, "segreteria");
  EXPECT_EQ(c->password, "p@ss word");
  EXPECT_EQ(c->nomeDatabase, "brivanto");
  EXPECT_EQ(c->opzioni, "sslmode=require");
  EXPECT_EQ(c->parametriServer, QStringList({"-csearch_path=club"}));
  EXPECT_FALSE(c->descrizione().contains("p@ss"));

  const auto minimo = configurazioneDaURI("postgres://server");
  ASSERT_TRUE(minimo);
  EXPECT_EQ(minimo->porta, 5432);
  EXPECT_EQ(minimo->nomeDatabase, "brivanto");

  for (const char* sbagliato : {"", "mysql://server/db", "postgresql:///db", "server:5432"}) {
    const auto c = configurazioneDaURI(sbagliato);
    EXPECT_FALSE(c) << sbagliato;
    EXPECT_FALSE(c.motivo().isEmpty());
  }
}

TEST(ConfigurazioneDatabase, AmbientePoiFilePoiSQLite) {
  QTemporaryDir cartella;
  const QByteArray prima = qgetenv("BRIVANTO_DB");
  qunsetenv("BRIVANTO_DB");
  auto c = configurazioneDatabase(cartella.path());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->motore, dialetto::Motore::sqlite);
  EXPECT_EQ(c->fileSqlite, cartella.filePath("dbApp.db"));

  QFile file(cartella.filePath("database.conf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("# server del circolo\n\npostgresql://club@10.0.0.5/brivanto\n");
  file.close();
  c = configurazioneDatabase(cartella.path());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->host, "10.0.0.5");

  qputenv("BRIVANTO_DB", "postgresql://altro@127.0.0.1/prova");
  c = configurazioneDatabase(cartella.path());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->utente, "altro");
  // A wrong address says where it was written.
  qputenv("BRIVANTO_DB", "indirizzo sbagliato");
  c = configurazioneDatabase(cartella.path());
  EXPECT_FALSE(c);
  EXPECT_TRUE(c.motivo().startsWith("Variabile d'ambiente BRIVANTO_DB: L'indirizzo del database non è valido"))
      << c.motivo().toStdString();
  qunsetenv("BRIVANTO_DB");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("mysql://server/db\n");
  file.close();
  c = configurazioneDatabase(cartella.path());
  EXPECT_TRUE(c.motivo().startsWith("File " + cartella.filePath("database.conf") + ": ")) << c.motivo().toStdString();
  if (prima.isNull())
    qunsetenv("BRIVANTO_DB");
  else
    qputenv("BRIVANTO_DB", prima);
}
