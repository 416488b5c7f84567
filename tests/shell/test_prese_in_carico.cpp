// Takeovers of staged data and restructurings of contracts.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "calcolo_ritenute.h"
#include "contesto_di_prova.h"
#include "dialetto.h"
#include "finestra_registrata.h"
#include "fix_personalizzati.h"
#include "prese_in_carico.h"

using namespace brivanto;

namespace {

// Ready-made database for the tests in this file, with the clock at 14 December 2026. Three
// contracts carry the cases: 1 is live at centre 1, 2 is deleted at centre 1, 3 is live at centre
// 2. BIANCHI therefore has no usable contract at centre 1, and several expected values rest on
// that.
struct Dati : test::DatiAperti {
  Dati() : DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(8, 0))) {
    esegui("insert into centriSportivi (id, NomeCentro, ragionesociale) values (1, 'Nord', 'Polisportiva Nord ASD'), "
           "(2, 'Sud', 'Club Sud')");
    // BIANCHI has an empty tax code, so a lookup by code cannot find him. Both start with payment
    // preference 'B'.
    esegui("insert into dipendenti (id, cognome, nome, codFiscale, addREG, addCOM, PagamPref) values "
           "(1, 'ROSSI', 'Anna', 'RSSNNA80A41H501X', '1,5', '0,8', 'B'), (2, 'BIANCHI', 'Luca', '', '1,5', '0,8', 'B')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, deleted) values "
           "(1, 1, 1, 1, '2026-01-01', '2027-06-30', '2027-06-30', 0), (2, 2, 1, 1, '2026-01-01', '2027-06-30', "
           "'2027-06-30', 1), (3, 2, 2, 1, '2026-01-01', '2027-06-30', '2027-06-30', 0)");
    // Contract 1 has two rows and contract 3 has one, both on site 2; the deleted contract 2 has
    // none. The row counts expected further down (two copied, three moved) come from here.
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, deleted) values "
           "(1, 1, 1, 1, 2, 0), (2, 1, 2, 1, 2, 0), (3, 3, 1, 1, 2, 0)");
    // Rates are given for both years because the staged payments fall in 2026 and in 2027.
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43), (2027, 23, 43)");
    // Rows added later follow those written with their ids.
    for (const char* tabella : {"centriSportivi", "dipendenti", "contratti", "qualContr"})
      if (const QString sql = dialetto::allineaContatore(c.db.motore(), tabella); !sql.isEmpty()) esegui(sql);
  }
  // Queues one step of the set SUD, the same name that avvia() selects. The number matters: once a
  // step is done, OPZ_LASTFIX holds it.
  void passo(int numero, const char* tipo, const char* parametri = "") {
    esegui("insert into passiFix (setFix, numero, tipo, parametri) values ('SUD', ?, ?, ?)",
           {numero, QString::fromLatin1(tipo), QString::fromUtf8(parametri)});
  }
  // Runs the queued steps through the program's own entry point, not by calling a step directly. A
  // true result does not prove that a step was completed: with an empty source table the run
  // succeeds and the step stays pending.
  bool avvia() {
    c.impostazioni.opzSetFix = QStringLiteral("SUD");
    return fixPersonalizzati(c.contesto(), finestra);
  }
  // Creates and fills the staging table. The DDL goes through dialetto so that it suits the engine
  // in use. ASSERT_TRUE leaves only this helper when it fails, so the calling test would go on
  // without the table.
  void tabellaCompensi() {
    QSqlQuery q(c.db.connessione());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE imp_ostralba (%1)")
                           .arg(dialetto::traduciDDL(c.db.motore(), dialetto::colonnaId() +
                                                                        ", collaboratore TEXT, data TEXT, lordo TEXT, "
                                                                        "netto TEXT, importOK INTEGER, logImport TEXT"))));
    // The rows differ on purpose: a name in lower case with a double space and a note in brackets,
    // a person who does not exist, one without a live contract at centre 1, and a date written day
    // first. Amounts come with a decimal comma and with a point.
    esegui("insert into imp_ostralba (collaboratore, data, lordo, netto) values "
           "('rossi  anna (istruttrice)', '2026-03-10', '900,00', '0'), ('VERDI UGO', '2026-03-10', '100', '100'), "
           "('BIANCHI LUCA', '2026-03-10', '50.50', '50.50'), ('ROSSI ANNA', '20/01/2027', '100', '100')");
  }
  test::FinestraRegistrata finestra;
};

}  // namespace

TEST(ImportaCompensi, RicevuteConLeRitenuteDelMotore) {
  Dati f;
  // 16.000,00 already paid this year: the new compensation is taxed.
  f.esegui("insert into ricevute (idContratto, idDip, annoRif, NumMeseRif, dataPag, totCompenso, deleted) values "
           "(1, 1, 2026, 1, '2026-02-10', 160000000, 0)");
  f.tabellaCompensi();
  CalcoloRitenute calcolo(f.c.db, f.c.impostazioni, f.c.orologio);
  // The expected tax is worked out before the import runs, while the 16.000,00 receipt is the only
  // one stored. Calculated afterwards, it would also find the imported receipts in the database.
  const Ritenute attese = calcolo.calcolaRitenute(1, QStringLiteral("2026"), QDate(2026, 3, 10), Money(), Money::daEuro(900),
                                                  {1, 0}, impostaSoglie(2026));
  // Guards the comparison below: with a tax of zero, an import that withheld nothing would pass as
  // well.
  ASSERT_GT(attese.irpef.decimillesimi(), 0);
  const std::optional<EsitoCompensi> e = importaCompensi(f.c.contesto(), QStringLiteral("imp_ostralba"),
                                                         QStringLiteral("Polisportiva Nord ASD"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->importate, 2);
  EXPECT_EQ(e->scartate, 2);
  // The imported rows must end with an empty logImport and not NULL, since in SQL a NULL would
  // swallow the whole concatenation. BIANCHI is refused although he has contracts: number 2 is
  // deleted and number 3 belongs to another centre.
  EXPECT_EQ(f.righe("select collaboratore || ':' || importOK || ':' || logImport from imp_ostralba order by id"),
            "rossi  anna (istruttrice):1:,VERDI UGO:0:INESISTENTE,BIANCHI LUCA:0:NO CONTRATTO,ROSSI ANNA:1:");
  // The reference month is the one before the payment. 10 March 2026 gives month 2 of 2026; 20
  // January 2027 gives month 12 of 2026, so the year steps back too. Descending payment date puts
  // the December receipt first.
  EXPECT_EQ(f.righe("select annoRif || ':' || NumMeseRif || ':' || meseRif || ':' || frmSource || ':' || descrContratto "
                    "from ricevute where frmSource = 'X' order by dataPag desc"),
            "2026:12:Dicembre:X:Polisportiva Nord ASD,2026:2:Febbraio:X:Polisportiva Nord ASD")
      << "a payment of January is for December of the year before";
  // Reads one column of the February receipt as an integer in ten-thousandths, so 900,00 is
  // 9000000. The filter on month 2 leaves a single row, which the conversion to a number needs.
  const auto colonna = [&f](const char* c) {
    return f.righe(QStringLiteral("select %1 from ricevute where frmSource = 'X' and NumMeseRif = 2").arg(QLatin1String(c))).toLongLong();
  };
  // The engine's figure can carry more than two decimals, while the receipt stores whole cents.
  // The expected value is rounded half away from zero before the two are compared.
  EXPECT_EQ(colonna("irpef"), attese.irpef.arrotondato(2, Money::Arrotondamento::metaLontanoDaZero).decimillesimi());
  EXPECT_GT(colonna("addreg"), 0);
  // The net is the gross less the six withholdings. The staged row says '0' for its net, so that
  // column is not what the receipt takes.
  EXPECT_EQ(colonna("netto"), colonna("totCompenso") - colonna("irpef") - colonna("irpef2") - colonna("addreg") -
                                  colonna("addreg2") - colonna("addcom") - colonna("addcom2"));
  // Contract 1 has two rows, yet the 900,00 goes entirely to row 1 at 100 per cent and is not
  // shared out.
  EXPECT_EQ(f.righe("select idQualContr || ':' || totCompenso || ':' || cast(proporzione as integer) from qualRic where "
                    "idRicevuta = (select id from ricevute where frmSource = 'X' and NumMeseRif = 2)"),
            "1:9000000:100")
      << "one line, from the contract's first row";

  const std::optional<EsitoCompensi> ancora = importaCompensi(f.c.contesto(), QStringLiteral("imp_ostralba"),
                                                              QStringLiteral("Polisportiva Nord ASD"));
  ASSERT_TRUE(ancora);
  EXPECT_EQ(ancora->importate, 0) << "a later run reads only the rows not yet imported";
  EXPECT_EQ(f.righe("select count(*) from ricevute where frmSource = 'X'"), "2");
}

TEST(ImportaCompensi, IlCentroSoloPerRagioneSocialeEsatta) {
  Dati f;
  f.tabellaCompensi();
  // Surrounding blanks and letter case do not count in the lookup, but the rest of the business
  // name must match. 'Nord' is the centre's NomeCentro, not its business name, and gives 0.
  EXPECT_EQ(idCentroDaRagioneSociale(f.c.db, QStringLiteral(" polisportiva nord asd ")), 1);
  EXPECT_EQ(idCentroDaRagioneSociale(f.c.db, QStringLiteral("Nord")), 0);
  // An unknown centre does not make the import fail: it returns a result and marks each row. VERDI
  // still gets INESISTENTE, so the person is looked up before the contract.
  ASSERT_TRUE(importaCompensi(f.c.contesto(), QStringLiteral("imp_ostralba"), QStringLiteral("Nord")));
  EXPECT_EQ(f.righe("select logImport from imp_ostralba order by id"), "NO CONTRATTO,INESISTENTE,NO CONTRATTO,NO CONTRATTO");
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
  EXPECT_FALSE(importaCompensi(f.c.contesto(), QStringLiteral("setup"), QStringLiteral("Nord")))
      << "a table that is no staging table of compensations";
}

TEST(ImportaCollaboratoriPV, AggiungeSoloIMancantiQuandoCiSonoRighe) {
  Dati f;
  f.passo(1, "importaCollaboratoriPV");
  EXPECT_TRUE(f.avvia());
  EXPECT_EQ(f.righe("select valore from setup where chiave = 'OPZ_LASTFIX'"), "0") << "an empty table leaves it pending";
  // The first row has no tax code and must be recognised by surname and name. The second has a
  // value to tidy in nearly every field.
  f.esegui("insert into collPV (codicefiscale, cognome, nome, cap, prov, iban, datanascita) values "
           "('', 'ROSSI', 'Anna', '', '', '', ''), (' vrdgdu80a01h501z ', 'VERDI', 'Ugo d''Arco', '123', 'Roma', "
           "'IT60 X054 2811 1010 0000 0123 456', '01/02/1980')");
  EXPECT_TRUE(f.avvia()) << f.c.interazione.voci.value(0).testo.toStdString();
  EXPECT_EQ(f.righe("select count(*) from dipendenti"), "3") << "Anna Rossi without a tax code is known by name";
  // What is cleaned on the way in: the tax code is trimmed and put in capitals, 123 is padded to
  // 00123, Roma is cut to two letters, the IBAN loses its blanks, the date becomes ISO and the
  // apostrophe turns into a backtick.
  EXPECT_EQ(f.righe("select nome || ':' || codFiscale || ':' || cap || ':' || prov || ':' || iban || ':' || PagamPref || "
                    "':' || dnascita from dipendenti where cognome = 'VERDI'"),
            "Ugo d`Arco:VRDGDU80A01H501Z:00123:Ro:IT60X0542811101000000123456:B:1980-02-01");
  // A completed step empties its source table and moves OPZ_LASTFIX forward to its own number.
  EXPECT_EQ(f.righe("select count(*) from collPV"), "0");
  EXPECT_EQ(f.righe("select valore from setup where chiave = 'OPZ_LASTFIX'"), "1");
}

TEST(Ristrutturazioni, CopieDiContrattiERighe) {
  Dati f;
  // Copies the contracts of centre 1 to centre 3, from 1 February 2027 to 31 August 2028. The copy
  // takes the new end date and not that of its original.
  ASSERT_TRUE(duplicaContrattiCentro(f.c.contesto(), {1, 3, QDate(2027, 2, 1), QDate(2028, 8, 31)}));
  EXPECT_EQ(f.righe("select idCentro || ':' || idDip || ':' || inizio || ':' || dataFineEFF from contratti where id > 3"),
            "3:1:2027-02-01:2028-08-31")
      << "the deleted contract is not copied";
  EXPECT_EQ(f.righe("select idQualifica from qualContr where idContratto = (select max(id) from contratti) order by id"), "1,2");
  // Both live originals end on 31 January 2027, the day before the copies start, and that includes
  // contract 3 of centre 2.
  EXPECT_EQ(f.righe("select id || ':' || dataFineEFF from contratti where id <= 3 and deleted = 0 order by id"),
            "1:2027-01-31,3:2027-01-31");

  // A second, untouched database, so that the contracts just duplicated do not gain rows of their
  // own in the next check.
  Dati g;
  // Gives contract 1 a third row on site 2, with an idPresenze of 77. The new rows must neither
  // multiply with it nor inherit the 77: they are expected with 0.
  g.esegui("insert into qualContr (idContratto, idQualifica, idSede, idPresenze) values (1, 3, 2, 77)");
  ASSERT_TRUE(aggiungiDisciplinaSedi(g.c.contesto(), 9, {2, 3}));
  EXPECT_EQ(g.righe("select idContratto || ':' || idSede || ':' || idDisciplina || ':' || idPresenze || ':' || versione "
                    "from qualContr where idDisciplina = 9 order by id"),
            "1:2:9:0:FIX4,1:3:9:0:FIX4,3:2:9:0:FIX4,3:3:9:0:FIX4")
      << "one set of rows per contract, however many rows it has on the first site";
}

TEST(ImportaIban, SoloICollaboratoriElencatiCambianoPagamento) {
  Dati f;
  // BIANCHI has bank details but no row in the import table, and his receipt says 'A' while his
  // preference is 'B'. Neither may be altered by the step.
  f.esegui("update dipendenti set iban = 'IT02L1234512345123456789012' where id = 2");
  f.esegui("insert into ricevute (idContratto, idDip, pagamento) values (3, 2, 'A')");
  // The tax code arrives in lower case with blanks around it and must still find ROSSI. The second
  // row matches nobody and has no IBAN; it must not stop the step.
  f.esegui("insert into ibkqz (cf, ibn) values (' rssnna80a41h501x ', 'IT60 X054 2811 1010 0000 0123 456'), "
           "('XXXXXX00X00X000X', '')");
  f.passo(1, "importaIban");
  ASSERT_TRUE(f.avvia());
  EXPECT_EQ(f.righe("select id || ':' || PagamPref || ':' || coalesce(iban, '') from dipendenti order by id"),
            "1:B:IT60X0542811101000000123456,2:B:IT02L1234512345123456789012")
      << "a collaborator missing from the table keeps his bank details";
  EXPECT_EQ(f.righe("select pagamento from ricevute"), "A") << "stored receipts keep their payment mode";
  EXPECT_EQ(f.righe("select count(*) from ibkqz"), "0");
}

TEST(Ristrutturazioni, ContrattiInCorsoANuovoCentroDaUnGiorno) {
  Dati f;
  // This contract ended on 30 June 2026, before the day of the move, so it must stay where it is.
  f.esegui("insert into contratti (idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF) values "
           "(1, 1, 1, '2025-01-01', '2026-06-30', '2026-06-30')");
  f.passo(1, "trasferisciContrattiCentro",
          R"({"dal": "2027-01-01", "centro": {"nomeCentro": "Nord Nuova", "ragioneSociale": "Nord Nuova SSD"}})");
  ASSERT_TRUE(f.avvia());
  // The step creates the centre from its JSON parameters, so the id is not known beforehand and is
  // read back by business name.
  const QString centro = f.righe("select id from centriSportivi where ragionesociale = 'Nord Nuova SSD'");
  // Contracts 1 and 3 both move, though they come from different centres. Start and contract date
  // become the day of the move, while the old end, 30 June 2027, is kept.
  EXPECT_EQ(f.righe("select idDip || ':' || inizio || ':' || dataContratto || ':' || dataFineEFF from contratti "
                    "where idCentro = " + centro + " order by id"),
            "1:2027-01-01:2027-01-01:2027-06-30,2:2027-01-01:2027-01-01:2027-06-30")
      << "the running contracts, not the ended or deleted ones";
  // The originals close the day before the move, in both fine and dataFineEFF.
  EXPECT_EQ(f.righe("select id || ':' || dataFineEFF || ':' || fine from contratti where id in (1, 3) order by id"),
            "1:2026-12-31:2026-12-31,3:2026-12-31:2026-12-31");
  // Two rows from contract 1 and one from contract 3 follow their contracts.
  EXPECT_EQ(f.righe("select count(*) from qualContr where idContratto in (select id from contratti where idCentro = " +
                    centro + ")"),
            "3");
}
