#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "campi_report.h"
#include "dialetto.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

QStringList contenuto(AmbienteDati& db) {
  QStringList righe = dialetto::tabelle(db.connessione());
  righe.sort();
  QSqlQuery q(db.connessione());
  q.exec("select num from ver");
  while (q.next()) righe << "ver " + q.value(0).toString();
  return righe;
}

}  // namespace

TEST(Schema, CreaLeTabelleERegistraLaVersioneUnaVolta) {
  test::DatabaseDiProva p;
  const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
  ASSERT_TRUE(schema) << schema.motivo().toStdString();
  const QStringList prima = contenuto(*p.db);
  EXPECT_TRUE(prima.contains("setup"));
  EXPECT_TRUE(prima.contains("ver 3.00.000"));
  const EsitoSemplice ancora = preparaSchema(*p.db, "3.01.000");
  ASSERT_TRUE(ancora) << ancora.motivo().toStdString();
  EXPECT_EQ(contenuto(*p.db), prima);
}

TEST(Schema, SetupHaUnaSolaRigaPerChiave) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  EXPECT_TRUE(p.db->strSQL3.esegui("insert into setup (chiave, valore) values ('A', '1')"));
  EXPECT_FALSE(p.db->strSQL3.esegui("insert into setup (chiave, valore) values ('A', '2')"));
  // Keys are case-sensitive: a lower-case key is another row.
  EXPECT_TRUE(p.db->strSQL3.esegui("insert into setup (chiave, valore) values ('a', '2')"));
}

// A database made before a table gained columns gets them, with their
// defaults on the rows it holds; its rows stay.
TEST(Schema, UnaTabellaDiUnaVersionePrecedenteRiceveLeNuoveColonne) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(p.db->strSQL3.esegui("create table modelliContratti (id integer primary key, descrizione text, "
                                   "deleted integer not null default 0)"));
  ASSERT_TRUE(p.db->strSQL3.esegui("insert into modelliContratti (id, descrizione) values (4, 'Istruttori')"));
  const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
  ASSERT_TRUE(schema) << schema.motivo().toStdString();
  EXPECT_EQ(test::elenco(p.db->connessione(), "select descrizione || '|' || firma2 || '|' || attivo from modelliContratti"),
            "Istruttori|0|1");
}

// An index the database holds with another uniqueness than the schema's is
// built again as the schema has it; one that the rows cannot satisfy is an
// error, and nothing of the alignment stays.
TEST(Schema, UnIndiceUnicoRestaUnico) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  const auto unico = [&p] {
    return dialetto::definizioneIndice(p.db->connessione(), "ricevute_numero").value_or("").startsWith("CREATE UNIQUE");
  };
  ASSERT_TRUE(unico());
  p.esegui("drop index ricevute_numero");
  p.esegui("create index ricevute_numero on ricevute (idDip, numRic)");
  ASSERT_FALSE(unico());
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  EXPECT_TRUE(unico());

  p.esegui("drop index ricevute_numero");
  p.esegui("create index ricevute_numero on ricevute (idDip, numRic)");
  for (int i = 0; i < 2; ++i)
    p.esegui("insert into ricevute (idDip, dataPag, numRic) values (7, '2020-03-05', 1)");
  const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
  EXPECT_FALSE(schema);
  EXPECT_TRUE(schema.motivo().contains("ricevute_numero")) << schema.motivo().toStdString();
  EXPECT_FALSE(unico());
  EXPECT_TRUE(dialetto::definizioneIndice(p.db->connessione(), "ricevute_numero"));
}

// A database made before the surcharge tables, the reference months, a
// contract's years of receipts, the web amounts, the other payers'
// compensations and the ticked receipts had their indexes gets them at its
// next start, its rows kept; the index of the contract alone, which two of
// them replace, goes.
TEST(Schema, UnDatabasePrecedenteRiceveGliIndiciDelleRicerche) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  const QStringList indici = {"addREG_regione",      "addCOM_comune",          "addCOM_catastale",
                              "esenzioniCOM_comune", "esenzioniCOM_catastale", "ricevute_mese",
                              "cities_nome",         "ricevute_contratto_mese", "ricevute_contratto_pagamento",
                              "compensiWEB_mese",    "compensiExtra_collaboratore", "ricevute_selezionate"};
  for (const QString& indice : indici) p.esegui("drop index " + indice);
  p.esegui("create index ricevute_contratto on ricevute (idContratto)");
  p.esegui("insert into addCOM (anno, idCOM, codCatastale, aliquota) values (2025, 5, 'H501', 0.8)");
  for (const QString& indice : indici) ASSERT_FALSE(dialetto::definizioneIndice(p.db->connessione(), indice));
  const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
  ASSERT_TRUE(schema) << schema.motivo().toStdString();
  for (const QString& indice : indici)
    EXPECT_TRUE(dialetto::definizioneIndice(p.db->connessione(), indice)) << indice.toStdString();
  EXPECT_FALSE(dialetto::definizioneIndice(p.db->connessione(), "ricevute_contratto"));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select codCatastale from addCOM where anno = 2025 and idCOM = 5"), "H501");
}

// The built-in report models come once, with their table: a second start
// adds none, and a database that already had the table keeps its rows.
TEST(Schema, IModelliDeiReportStandardArrivanoConLaTabella) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  const QString numeri = test::elenco(p.db->connessione(), "select idReport from modelliReport where deleted = 0 "
                                                             "and centriBRV = 'ALL' order by idReport");
  QStringList attesi;
  for (int n = 1; n <= 22; ++n) attesi << QString::number(n);
  EXPECT_EQ(numeri, attesi.join(','));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select titolo from modelliReport where idReport in (1, 22) order by id"),
            "Report sintetico,[ALYANTE] EXPORT COMPENSI");

  test::DatabaseDiProva vecchio;
  vecchio.esegui("create table modelliReport (id integer primary key, titolo text, idReport integer)");
  vecchio.esegui("insert into modelliReport (id, titolo, idReport) values (5, 'Mio', 0)");
  ASSERT_TRUE(preparaSchema(*vecchio.db, "3.00.000"));
  EXPECT_EQ(test::elenco(vecchio.db->connessione(), "select titolo || '|' || centriBRV from modelliReport"), "Mio|ALL");
}

// The report fields' catalogue comes with its table, on a new database and
// on one made before it; a second start adds nothing.
TEST(Schema, IlCatalogoDeiCampiDeiReportArrivaConLaTabella) {
  test::DatabaseDiProva p;
  p.esegui("create table ver (num text)");
  p.esegui("insert into ver (num) values ('3.00.000')");
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select count(*) from campiReport where deleted = 0"),
            QString::number(catalogoCampiReport().size()));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select nome || '|' || somma || '|' || coalesce(joinT, '') from "
                                              "campiReport where campo in ('totCompenso', 'IDcomune') order by id"),
            "Comune di residenza|0|cities,Comune del centro|0|cities,Compenso lordo|1|,Compenso della qualifica|1|");
}

// Rows that came with ids of their own (a database of an older release, a
// restored archive) leave the engine's counter behind on PostgreSQL: the
// start moves it past them, so the next row the program adds ("Aggiungi
// sede" of the INAIL offices) gets a new id instead of a duplicate key. A
// counter already past the highest id (its last rows deleted) stays, so
// an id is never given twice, as on SQLite.
TEST(Schema, IContatoriSeguonoLeRigheConIdPropri) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  QSqlQuery q(p.db->connessione());
  for (const char* sql : {"insert into INAILsedi (id, regione, provincia, nome, codiceUnita) values (1, 'Lombardia', "
                          "'MI', 'Milano Porta Nuova', '10200'), (7, 'Lazio', 'RM', 'Roma Nomentano', '27100')",
                          "insert into sedi (sigla) values ('A')", "insert into sedi (sigla) values ('B')",
                          "delete from sedi where sigla = 'B'"})
    ASSERT_TRUE(q.exec(sql)) << sql << ": " << q.lastError().text().toStdString();
  const qint64 ultimaSede = p.valore("select max(id) from sedi").toLongLong() + 1;  // 'B', deleted
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  ASSERT_TRUE(p.db->strSQL3.esegui("insert into INAILsedi (regione, provincia, nome, codiceUnita) values ('Lazio', "
                                   "'RM', 'Roma Tuscolano', '27200')"));
  EXPECT_EQ(p.db->ultimoID("INAILsedi"), 8);
  ASSERT_TRUE(p.db->strSQL3.esegui("insert into sedi (sigla) values ('C')"));
  EXPECT_EQ(p.db->ultimoID("sedi"), ultimaSede + 1);
}
