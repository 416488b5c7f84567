#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFile>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "composizione_ricevuta.h"
#include "contesto_di_prova.h"
#include "cp1252.h"
#include "stampa_ricevute_html.h"
#include "dati_demo.h"
#include "iban.h"
#include "registri.h"

using namespace brivanto;

TEST(DatiDemo, CodiciFiscaliEIbanValidi) {
  EXPECT_EQ(demo::codiceFiscale("Rossi", "Mario", QDate(1980, 1, 1), "M", "H501"), "RSSMRA80A01H501U");
  EXPECT_EQ(demo::codiceFiscale("D'Angelo", "Giulia", QDate(1991, 12, 25), "F", "F205"), "DNGGLI91T65F205B");
  EXPECT_EQ(demo::codiceFiscale("Fo", "Gianfranco", QDate(2001, 5, 9), "M", "A001"), "FOXGFR01E09A001R");
  // The published example: its national check letter and check digits.
  EXPECT_EQ(demo::ibanItaliano("05428", "11101", "000000123456"), "IT60X0542811101000000123456");
}

TEST(DatiDemo, UnCircoloCompletoSempreUguale) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::piccola, QDate(2026, 12, 14)));
  EXPECT_FALSE(demo::generaDatiDemo(cartella.path())) << "an existing database is never overwritten";
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati db(i, a);
  ASSERT_TRUE(db.apri(cartella.filePath(nomeFileDatabase)));
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from centriSportivi"), "3");
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from dipendenti"), "300");
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from contratti where inizio >= '2023-01-01'"), "1200");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from contratti where totQualifiche <> (select count(*) from qualContr "
                         "where qualContr.idContratto = contratti.id)"),
            "0");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from presenze where giorno like '2026-03-%' and idQualContr in (select "
                         "qualContr.id from qualContr join contratti on contratti.id = qualContr.idContratto where "
                         "contratti.idCentro = presenze.idCentro and contratti.idDip = presenze.idDip)"),
            test::elenco(db.connessione(), "select count(*) from presenze"))
      << "a month of attendance on the collaborators' own contracts";
  EXPECT_NE(test::elenco(db.connessione(), "select count(*) from presenze"), "0");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from qualContr where okWeb = 1 and idPresenze > 0 and idContratto in (select "
                         "contratti.id from contratti join dipendenti on dipendenti.id = contratti.idDip where "
                         "dipendenti.okWeb = 1 and contratti.idCentro = 1)"),
            test::elenco(db.connessione(), "select count(*) from qualContr where okWeb = 1"))
      << "rows enabled on the web are those of enabled collaborators at the published centre";
  EXPECT_EQ(test::elenco(db.connessione(), "select count(distinct idResponsabile) from qualContr where idResponsabile > 0"),
            "1");
  EXPECT_EQ(test::elenco(db.connessione(), "select codFiscale from dipendenti where id = 1"), "MRTMRC95D30A990J")
      << "the same data every time";
  // What the SEPA file of a month needs: each centre's account pays the
  // contracts that name none, and every collaborator paid by transfer has
  // an IBAN a bank takes.
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from contiCorrenti where contoDEF = 1 and deleted = 0 "
                                           "group by idCentro order by idCentro"),
            "1,1,1");
  QSqlQuery q(db.connessione());
  ASSERT_TRUE(q.exec("select distinct dipendenti.iban from dipendenti join ricevute on ricevute.idDip = "
                     "dipendenti.id where ricevute.pagamento = 'B'"));
  int iban = 0;
  for (; q.next(); ++iban) EXPECT_TRUE(ibanValido(q.value(0).toString())) << q.value(0).toString().toStdString();
  EXPECT_EQ(iban, 300);
}

// The receipts of every month each contract was in force, paid on the 10th
// of the next month, numbered and with the engine's withholding; a month
// of them prints as one document.
TEST(DatiDemo, UnAnnoDiRicevute) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::piccola, QDate(2026, 12, 14)));
  test::ContestoDiProva c(cartella.path(), 1, QStringLiteral("PC"), QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  ASSERT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
  const auto valore = [&c](const char* sql) { return test::elenco(c.db.connessione(), QString::fromLatin1(sql)); };
  EXPECT_EQ(valore("select min(dataPag) || ' ' || max(dataPag) from ricevute where annoRif > 2019"),
            "2023-10-10 2026-12-10");
  EXPECT_EQ(valore("select count(*) from (select idContratto, annoRif, NumMeseRif from ricevute group by "
                   "idContratto, annoRif, NumMeseRif having count(*) > 1) doppie"),
            "0");
  EXPECT_EQ(valore("select count(*) from ricevute where deleted = 0 and (numRic < 1 or netto <> totCompenso - irpef - "
                   "irpef2 - addreg - addreg2 - addcom - addcom2)"),
            "0");
  EXPECT_NE(valore("select count(*) from ricevute where irpef > 0"), "0") << "some go past the exempt threshold";
  EXPECT_EQ(valore("select count(*) from ricevute where (select count(*) from qualRic where idRicevuta = ricevute.id) "
                   "= 0"),
            "0");
  c.sessione.cartellaCompensi = cartella.path();
  GiroStampaRicevute giro(c.contesto());
  QSqlQuery q(c.db.connessione());
  ASSERT_TRUE(q.exec("select ricevute.id from ricevute, contratti where contratti.id = ricevute.idContratto and "
                     "contratti.idCentro = 1 and annoRif = 2026 and NumMeseRif = 3"));
  int quante = 0;
  while (q.next()) quante += bool(giro.preparaRicevuta(q.value(0).toLongLong()));
  ASSERT_GT(quante, 50);
  const std::optional<QString> documento = stampaRicevuteHTML(c.contesto(), giro);
  ASSERT_TRUE(documento);
  QFile file(*documento);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString testo = daCp1252(file.readAll());
  EXPECT_EQ(testo.count("R I C E V U T A"), quante);
  EXPECT_EQ(testo.count("<div class='page'>"), quante - 1);
  EXPECT_TRUE(testo.contains("Periodo di riferimento: <b>Marzo 2026</b>"));
}

// The year 2019 of the first centre, for the telematic CU: two contracts
// for every third collaborator, their receipts paid within the year and
// numbered from 1, the withholding of those past the threshold, and the
// year's rates of Lombardia and Milano.
TEST(DatiDemo, IlDuemiladiciannove) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati db(i, a);
  ASSERT_TRUE(db.apri(cartella.filePath(nomeFileDatabase)));
  const auto valore = [&db](const char* sql) { return test::elenco(db.connessione(), QString::fromLatin1(sql)); };
  EXPECT_EQ(valore("select count(*) || ' ' || count(distinct idDip) || ' ' || min(idCentro) || max(idCentro) from "
                   "contratti where inizio like '2019-%'"),
            "28 14 11");
  EXPECT_EQ(valore("select count(*) from contratti where inizio < '2023-01-01' and inizio not like '2019-%'"), "0");
  EXPECT_EQ(valore("select min(dataPag) || ' ' || max(dataPag) || ' ' || count(*) from ricevute where annoRif = 2019"),
            "2019-02-10 2019-12-20 140");
  EXPECT_EQ(valore("select count(*) from (select idDip from ricevute where annoRif = 2019 group by idDip having "
                   "min(numRic) <> 1 or max(numRic) <> count(*)) d"),
            "0");
  EXPECT_NE(valore("select count(*) from ricevute where annoRif = 2019 and irpef > 0"), "0");
  EXPECT_EQ(valore("select count(*) from ricevute where annoRif = 2019 and (netto <> totCompenso - irpef - irpef2 - "
                   "addreg - addreg2 - addcom - addcom2)"),
            "0");
  EXPECT_EQ(valore("select count(*) from aliquote where anno = 2019"), "1");
  EXPECT_EQ(valore("select count(*) from addREG where anno = 2019"), "5");
  EXPECT_EQ(valore("select count(*) from addCOM where anno = 2019 and codCatastale = 'F205'"), "1");
}

// On a server the demo, made in one transaction, carries the planner's
// statistics of the contracts and receipts it paid month by month (without
// them each yearly total read every receipt stored before it), and the same
// receipts, to the cent, as on SQLite.
TEST(DatiDemo, SulServerConLeStatisticheELeStesseRicevute) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::CartellaDiProva server;
  QTemporaryDir sqlite;
  const demo::Dimensioni dimensioni{4, 16};
  ASSERT_TRUE(demo::generaDatiDemo(server.path(), dimensioni, QDate(2026, 12, 14)));
  ASSERT_TRUE(demo::generaDatiDemo(sqlite.path(), dimensioni, QDate(2026, 12, 14)));
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati suServer(i, a), suSqlite(i, a);
  ASSERT_TRUE(suServer.apri(server.configurazione()));
  ASSERT_TRUE(suSqlite.apri(QDir(sqlite.path()).filePath(nomeFileDatabase)));
  EXPECT_EQ(test::elenco(suServer.connessione(),
                         "select tablename || '.' || attname from pg_stats where schemaname = current_schema() and "
                         "(tablename, attname) in (('contratti', 'iddip'), ('ricevute', 'idcontratto'), "
                         "('ricevute', 'datapag')) order by 1"),
            "contratti.iddip,ricevute.datapag,ricevute.idcontratto");
  const QString ricevute = "select count(*) || ' ' || sum(totCompenso) || ' ' || sum(irpef + irpef2) || ' ' || "
                           "sum(addreg + addreg2) || ' ' || sum(addcom + addcom2) || ' ' || sum(netto) || ' ' || "
                           "sum(numRic) from ricevute where deleted = 0";
  EXPECT_EQ(test::elenco(suServer.connessione(), ricevute), test::elenco(suSqlite.connessione(), ricevute));
  EXPECT_NE(test::elenco(suSqlite.connessione(), "select count(*) from ricevute"), "0");
}
