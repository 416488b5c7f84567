// The upgrade script: which sections and lines run, the files it loads, and
// the first failure that stops it.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "impianto_prova.h"
#include "log_live_update.h"
#include "schema.h"
#include "script_aggiornamento.h"

namespace brivanto::test {
namespace {

// The three parts become major * 100 + minor + build / 1000: 3.03.076 gives 300 + 3 + 0.076 =
// 303.076. That makes versions comparable as numbers, where text would put "10.00.000" before
// "9.99.999". Anything without exactly three numeric parts yields no value.
TEST(ScriptAggiornamento, NumeriDiVersione) {
  EXPECT_FLOAT_EQ(*numeroVersione(QStringLiteral("3.03.076")), 303.076f);
  EXPECT_FLOAT_EQ(*numeroVersione(QStringLiteral("1.0.000")), 100.0f);
  EXPECT_LT(*numeroVersione(QStringLiteral("3.03.076")), *numeroVersione(QStringLiteral("3.03.077")));
  EXPECT_LT(*numeroVersione(QStringLiteral("9.99.999")), *numeroVersione(QStringLiteral("10.00.000")));
  for (const char* storta : {"3.03", "3.03.076.1", "3.x.076", ""})
    EXPECT_FALSE(numeroVersione(QLatin1String(storta))) << storta;
}

TEST(ScriptAggiornamento, RigheIgnorateENomiDeiFileCaricati) {
  // Length decides here, not content: 10 characters or fewer are skipped, 11 are run. A leading
  // asterisk skips a line of whatever length.
  EXPECT_TRUE(rigaIgnorata(QStringLiteral("DROP TABLE")));  // 10 characters
  EXPECT_FALSE(rigaIgnorata(QStringLiteral("DROP TABLEx")));
  EXPECT_TRUE(rigaIgnorata(QStringLiteral("* delete from dipendenti")));
  EXPECT_TRUE(rigaIgnorata(QString()));

  // The name comes back in upper case without the closing semicolon, and the keywords match in
  // either case.
  EXPECT_EQ(*nomeCaricamento(QStringLiteral("LOAD FROM SQL_Comuni_Istat;")), QStringLiteral("SQL_COMUNI_ISTAT"));
  EXPECT_EQ(*nomeCaricamento(QStringLiteral("load from SQL_Comuni")), QStringLiteral("SQL_COMUNI"));
  // Only a bare name with something after SQL_ passes. Slashes, dots and spaces are refused, so a
  // script cannot reach a file outside its folder.
  for (const char* fuori : {"LOAD FROM ../SQL_X", "LOAD FROM /tmp/SQL_X", "LOAD FROM SQL_X.sql", "LOAD FROM Comuni",
                            "LOAD FROM SQL_", "LOAD FROM SQL_A B"})
    EXPECT_FALSE(nomeCaricamento(QLatin1String(fuori))) << fuori;

  // The label drops the SQL_ prefix and the underscores, then keeps 10 characters: COMUNIISTAT
  // becomes COMUNIISTA.
  EXPECT_EQ(etichettaCaricamento(QStringLiteral("SQL_COMUNI_ISTAT")), QStringLiteral("[ . ] Import COMUNIISTA..."));
  const std::pair<qint64, const char*> contatori[] = {{0, "000"}, {5, "005"}, {150, "150"}, {1234, "1.234"},
                                                      {1234567, "1.234.567"}};
  // Counters are padded to three digits and grouped with dots from a thousand up.
  for (const auto& [n, testo] : contatori) EXPECT_EQ(testoContatore(n), QLatin1String(testo));
}

// The script run on a database at version 3.03.076.
struct Prova : PassoDatabaseProva {
  Prova() : PassoDatabaseProva(QStringLiteral("3.03.076")) {}
  EsitoSemplice esegui(const QString& versione = QStringLiteral("3.03.076")) {
    // A new script object is built for each call, while the database, folder, window and log
    // belong to the fixture, so their contents can be inspected after the run.
    return ScriptAggiornamento(*d.db, cartella.path(), finestra, log).esegui(versione);
  }
};

TEST(ScriptAggiornamento, SiApplicanoLeSezioniPiuRecentiDelDatabase) {
  Prova p;
  // Starting from 3.03.076, the section with that same number is skipped, because only strictly
  // newer ones run. 3.03.077 runs in spite of the spaces around its header, 3.02.000 is skipped
  // although it comes later, and 3.04.000 runs. Each header is therefore judged on its own, not by
  // its position.
  p.scrivi(nomeScriptAggiornamento,
           {QStringLiteral("* Aggiornamento di prova"), QStringLiteral("CREATE TABLE provaScript (nome TEXT)"),
            QStringLiteral("[VER]3.03.076"), QStringLiteral("INSERT INTO provaScript (nome) VALUES ('076');"),
            QStringLiteral("  [VER]3.03.077  "), QStringLiteral("INSERT INTO provaScript (nome) VALUES ('077');"),
            QStringLiteral("DROP TABLE"), QStringLiteral("*INSERT INTO provaScript (nome) VALUES ('commento');"),
            QStringLiteral("[VER]3.02.000"), QStringLiteral("INSERT INTO provaScript (nome) VALUES ('vecchia');"),
            QStringLiteral("[VER]3.04.000"), QStringLiteral(""),
            QStringLiteral("  INSERT INTO provaScript (nome) VALUES ('304');  "),
            QStringLiteral("LOAD FROM SQL_Comuni_Istat;"), QStringLiteral("LOAD FROM SQL_MANCANTE"),
            QStringLiteral("UPDATE ver SET num = '3.04.000'")});
  // The table comes from a section of its own: lines before the first
  // header never run.
  p.d.esegui(QStringLiteral("CREATE TABLE provaScript (nome TEXT)"));
  // Five lines but three statements: the asterisk line and the 10-character line are skipped and
  // not counted.
  p.scrivi(QStringLiteral("SQL_COMUNI_ISTAT.sql"),
           {QStringLiteral("* comuni"), QStringLiteral("INSERT INTO provaScript (nome) VALUES ('Càlvene');"),
            QStringLiteral("INSERT INTO provaScript (nome) VALUES ('Roma');"), QStringLiteral("DROP TABLE"),
            QStringLiteral("INSERT INTO provaScript (nome) VALUES ('Zuglio')")});

  // provaScript already exists at this point, so running the CREATE TABLE above the first header
  // would fail and stop the script.
  const EsitoSemplice fatto = p.esegui();
  ASSERT_TRUE(fatto) << fatto.motivo().toStdString();
  EXPECT_EQ(p.righe(QStringLiteral("SELECT nome FROM provaScript ORDER BY nome")),
            QStringLiteral("077,304,Càlvene,Roma,Zuglio"));
  // This UPDATE follows the LOAD FROM of a missing file, so its effect shows that such a file does
  // not stop the script.
  EXPECT_EQ(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("3.04.000"));
  EXPECT_TRUE(p.finestra.passi.contains(QStringLiteral("LblUPD: [ . ] Import COMUNIISTA...")));
  // The count starts at 000 and rises by one for each statement of the loaded file. The missing
  // file starts no count of its own.
  EXPECT_EQ(p.finestra.contatori, (QStringList{QString(), QString(), QStringLiteral("000"), QStringLiteral("001"),
                                               QStringLiteral("002"), QStringLiteral("003"), QString()}));
  // A file that was loaded successfully is removed from the folder.
  EXPECT_FALSE(QFile::exists(p.cartella.filePath(QStringLiteral("SQL_COMUNI_ISTAT.sql"))));
  EXPECT_EQ(p.righeLog, (QStringList{QStringLiteral("Import SQL_COMUNI_ISTAT.sql: 3 istruzioni"),
                                     QStringLiteral("*** LOAD FROM SQL_MANCANTE -> file non trovato")}));
}

TEST(ScriptAggiornamento, UnDatabaseSenzaVersioneLeApplicaTutte) {
  Prova p;
  p.d.esegui(QStringLiteral("CREATE TABLE provaScript (nome TEXT)"));
  p.scrivi(nomeScriptAggiornamento, {QStringLiteral("[VER]0.00.001"),
                                     QStringLiteral("INSERT INTO provaScript (nome) VALUES ('prima')")});
  // The fixture's database is at 3.03.076, yet section 0.00.001 runs: the version passed in
  // decides, and a blank one ranks below every section used here.
  ASSERT_TRUE(p.esegui(QStringLiteral(" ")));
  EXPECT_EQ(p.righe(QStringLiteral("SELECT nome FROM provaScript")), QStringLiteral("prima"));
}

// Each failure names where it happened; what ran before it is the caller's
// to roll back.
TEST(ScriptAggiornamento, LaPrimaIstruzioneRifiutataFermaLoScript) {
  const struct {
    const char* nome;
    QStringList script;
    const char* motivo;
  } casi[] = {
      {"istruzione di 11 caratteri", {QStringLiteral("[VER]3.04.000"), QStringLiteral("DROP TABLEx")},
       "updACCESS.txt, riga 2: istruzione non eseguita."},
      {"riga di un file caricato",
       {QStringLiteral("[VER]3.04.000"), QStringLiteral("LOAD FROM SQL_ERRATO")},
       "SQL_ERRATO.sql, riga 2: istruzione non eseguita."},
      {"file fuori dalla cartella", {QStringLiteral("[VER]3.04.000"), QStringLiteral("LOAD FROM ../../etc/SQL_X")},
       "updACCESS.txt, riga 2: Il file \"../../ETC/SQL_X\" di LOAD FROM non è ammesso"},
      {"intestazione storta", {QStringLiteral("[VER]3.04")}, "updACCESS.txt, riga 1: intestazione di sezione non valida"},
      // Lines of a hundred thousand characters are quoted only in part.
      {"istruzione lunghissima",
       {QStringLiteral("[VER]3.04.000"), QStringLiteral("INSERT INTO tabellaCheNonCe VALUES ('") + QString(100000, u'x') +
                                             QStringLiteral("')")},
       "updACCESS.txt, riga 2: istruzione non eseguita."},
      {"intestazione lunghissima", {QStringLiteral("[VER]3.04") + QString(100000, u'0')},
       "updACCESS.txt, riga 1: intestazione di sezione non valida: [VER]3.040000"},
      {"file dal nome lunghissimo", {QStringLiteral("[VER]3.04.000"), QStringLiteral("LOAD FROM SQL_") + QString(100000, u'/')},
       "updACCESS.txt, riga 2: Il file \"SQL_////"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new fixture for each case, so changes left by a failed script cannot reach the next one.
    Prova p;
    p.scrivi(nomeScriptAggiornamento, c.script);
    // The first line is valid, the second names a table that does not exist, and the third would
    // leave 9.99.999 behind if the run went on after the failure.
    p.scrivi(QStringLiteral("SQL_ERRATO.sql"),
             {QStringLiteral("UPDATE ver SET num = '3.04.000'"), QStringLiteral("INSERT INTO tabellaCheNonCe VALUES (1)"),
              QStringLiteral("UPDATE ver SET num = '9.99.999'")});
    const EsitoSemplice fatto = p.esegui();
    ASSERT_FALSE(fatto);
    EXPECT_TRUE(fatto.motivo().contains(QString::fromUtf8(c.motivo))) << fatto.motivo().left(300).toStdString();
    EXPECT_LT(fatto.motivo().size(), 500);
    // Only 9.99.999 is ruled out: the first UPDATE of SQL_ERRATO may still show, since nothing is
    // rolled back here.
    EXPECT_NE(p.righe(QStringLiteral("SELECT num FROM ver")), QStringLiteral("9.99.999"));
  }
}

}  // namespace
}  // namespace brivanto::test
