// The database step on its own: the version row, the transaction that
// keeps everything until it is confirmed, and the compaction.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "aggiornamento_database.h"
#include "ambiente_dati.h"
#include "compattazione.h"
#include "dialetto.h"
#include "impianto_prova.h"
#include "log_live_update.h"
#include "schema.h"
#include "script_aggiornamento.h"

namespace brivanto::test {
namespace {

struct Prova : PassoDatabaseProva {
  Prova() : PassoDatabaseProva(QStringLiteral("3.00.000")) {}
};

// A table `ver` without rows counts as version 1.0.000, and gets that row.
TEST(AggiornamentoDatabase, UnDatabaseSenzaVersioneParteDallaPrima) {
  Prova p;
  p.d.esegui(QStringLiteral("delete from ver"));
  p.scrivi(nomeScriptAggiornamento, {QStringLiteral("[VER]1.0.000"), QStringLiteral("UPDATE ver SET num = 'stessa'"),
                                     QStringLiteral("[VER]1.00.001"),
                                     QStringLiteral("INSERT INTO ver (num) VALUES ('seconda')")});
  {
    AggiornamentoDatabase passo(*p.d.db, p.finestra, p.log);
    const EsitoSemplice fatto = passo.aggiornaDatabase(p.cartella.path());
    ASSERT_TRUE(fatto) << fatto.motivo().toStdString();
    ASSERT_TRUE(passo.conferma());
  }
  EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver ORDER BY num")), QStringLiteral("1.0.000,seconda"));
}

// Until it is confirmed nothing of the step is kept, the alignment
// included; without a script the step only aligns.
TEST(AggiornamentoDatabase, SenzaConfermaNonRestaNulla) {
  Prova p;
  const auto indice = [&p] { return dialetto::definizioneIndice(p.d.db->connessione(), QStringLiteral("ricevute_contratto_mese")); };
  p.d.esegui(QStringLiteral("drop index ricevute_contratto_mese"));
  p.scrivi(nomeScriptAggiornamento, {QStringLiteral("[VER]3.04.000"), QStringLiteral("UPDATE ver SET num = '3.04.000'")});
  {
    AggiornamentoDatabase passo(*p.d.db, p.finestra, p.log);
    ASSERT_TRUE(passo.aggiornaDatabase(p.cartella.path()));
    EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("3.04.000"));
    EXPECT_TRUE(indice());
  }
  EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("3.00.000"));
  EXPECT_FALSE(indice());

  QFile::remove(p.cartella.filePath(nomeScriptAggiornamento));
  AggiornamentoDatabase passo(*p.d.db, p.finestra, p.log);
  ASSERT_TRUE(passo.aggiornaDatabase(p.cartella.path()));
  ASSERT_TRUE(passo.conferma());
  EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("3.00.000"));
  EXPECT_TRUE(indice());
}

TEST(Compattazione, IlDatabaseCompattatoPrendeIlPostoDelVecchio) {
  Prova p;
  if (p.d.db->motore() != dialetto::Motore::sqlite) {
    EXPECT_TRUE(compattaDatabase(*p.d.db)) << "un server non si compatta";
    return;
  }
  p.d.esegui(QStringLiteral("create table riempitivo (testo TEXT)"));
  p.d.esegui(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
                            "insert into riempitivo (testo) select hex(zeroblob(2000)) from n"));
  p.d.esegui(QStringLiteral("delete from riempitivo where rowid > 1"));
  const QString file = p.d.db->configurazione().fileSqlite;
  p.d.db->chiudi();
  ASSERT_TRUE(p.d.db->apri(p.d.configurazione()));
  const qint64 prima = QFileInfo(file).size();
  // Made private by its user, it stays so.
  const QFileDevice::Permissions privato =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  ASSERT_TRUE(QFile::setPermissions(file, privato));

  const EsitoSemplice fatto = compattaDatabase(*p.d.db);
  ASSERT_TRUE(fatto) << fatto.motivo().toStdString();
  EXPECT_LT(QFileInfo(file).size(), prima - 3'000'000);
  EXPECT_EQ(QFile::permissions(file), privato);
  EXPECT_EQ(p.righe(QStringLiteral("SELECT count(*) FROM riempitivo")), QStringLiteral("1"));
  EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("3.00.000"));
  EXPECT_FALSE(QFile::exists(QFileInfo(file).dir().filePath(QLatin1String(nomeFileCompattazione))));

  // Another connection keeps the database's log open: the file is left
  // alone, and the connection works on.
  AmbienteDati altra(p.d.interazione, p.d.azioni);
  ASSERT_TRUE(altra.apri(p.d.configurazione()));
  ASSERT_TRUE(altra.strSQL3.esegui(QStringLiteral("insert into riempitivo (testo) values ('altra')")));
  const EsitoSemplice rifiutata = compattaDatabase(*p.d.db);
  EXPECT_FALSE(rifiutata);
  EXPECT_TRUE(rifiutata.motivo().contains(QStringLiteral("ancora aperto"))) << rifiutata.motivo().toStdString();
  EXPECT_FALSE(QFile::exists(QFileInfo(file).dir().filePath(QLatin1String(nomeFileCompattazione))));
  EXPECT_EQ(p.righe(QStringLiteral("SELECT count(*) FROM riempitivo")), QStringLiteral("2"));
  EXPECT_EQ(elenco(altra.connessione(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

}  // namespace
}  // namespace brivanto::test
