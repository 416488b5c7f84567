// The full takeovers of single installations, each on a small staging
// fixture: the registry replaced in one write after a backup, or left as it
// was.
#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "dialetto.h"
#include "finestra_registrata.h"
#include "fix_personalizzati.h"

using namespace brivanto;

namespace {

// An installation whose set "ZETA" holds one takeover, with a registry the
// takeover replaces.
struct Installazione : test::DatiAperti {
  // The clock is fixed, so the old contract, ending on 2027-06-30, is still running whatever day
  // the tests are run.
  Installazione() : DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(8, 0))) {
    // The backup's zip is written here, and backup() counts the files.
    QDir().mkpath(cartella.filePath("Bak"));
    c.impostazioni.opzSetFix = QStringLiteral("ZETA");
    c.impostazioni.opzCliente = QStringLiteral("ZETA01");
    esegui("insert into centriSportivi (id, NomeCentro, ragionesociale) values (1, 'Vecchio', 'Vecchio ASD')");
    esegui("insert into dipendenti (id, cognome, nome, codFiscale) values (1, 'VECCHI', 'Ada', 'VCCDAA80A41H501X')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, deleted) values "
           "(1, 1, 1, 1, '2016-01-01', '2027-06-30', '2027-06-30', 0)");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, deleted) values (1, 1, 1, 1, 0)");
    // The rows above carry explicit ids, which a separate id counter doesn't notice: the next
    // generated id could be 1 again. An empty statement means the engine needs no alignment.
    for (const char* tabella : {"centriSportivi", "dipendenti", "contratti", "qualContr"})
      if (const QString sql = dialetto::allineaContatore(c.db.motore(), tabella); !sql.isEmpty()) esegui(sql);
  }
  // The set name must equal opzSetFix above for the step to be picked up. The number is fixed at
  // 1, so an installation holds one step, and a counter of "1" means it has been done.
  void passo(const char* tipo, const QString& parametri = {}) {
    esegui("insert into passiFix (setFix, numero, tipo, parametri) values ('ZETA', 1, ?, ?)",
           {QString::fromLatin1(tipo), parametri});
  }
  // A staging table of text columns (and an id, for the order of its rows).
  void appoggio(const QString& tabella, const QStringList& colonne, const QList<QStringList>& righeDati = {}) {
    QSqlQuery q(c.db.connessione());
    // The join puts the type between the names and the last one is added by hand: nr and cf give
    // "nr TEXT, cf TEXT".
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                           .arg(tabella, dialetto::traduciDDL(c.db.motore(), dialetto::colonnaId() + ", " +
                                                                                 colonne.join(" TEXT, ") + " TEXT"))))
        << q.lastError().text().toStdString();
    for (const QStringList& r : righeDati) {
      QVariantList valori;
      // The word NULL in a fixture becomes a database null, while an empty text stays an empty
      // text; the takeovers meet both. A row needs as many cells as there are columns, since one
      // placeholder is made for each column.
      for (const QString& v : r) valori << (v == "NULL" ? QVariant() : QVariant(v));
      esegui(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(tabella, colonne.join(", "), QStringList(colonne.size(), "?").join(", ")),
             valori);
    }
  }
  // May be called again on the same installation, which stands for the program's next start.
  bool avvia() { return fixPersonalizzati(c.contesto(), finestra); }
  // Number of the last step done: "0" until the takeover has gone through, so that the next start
  // tries it again.
  QString contatore() { return righe("select valore from setup where chiave = 'OPZ_LASTFIX'"); }
  // Questions are recorded in the same list, so they appear here among the messages and count in
  // its size.
  QStringList messaggi() const {
    QStringList t;
    for (const auto& v : c.interazione.voci) t << v.testo;
    return t;
  }
  int backup() const { return QDir(cartella.filePath("Bak")).entryList({"*.zip"}).size(); }
  // The old registry is still there, whole.
  void registroIntatto() {
    EXPECT_EQ(righe("select cognome from dipendenti"), "VECCHI");
    EXPECT_EQ(righe("select count(*) from contratti"), "1");
    EXPECT_EQ(righe("select count(*) from qualContr"), "1");
    EXPECT_EQ(righe("select NomeCentro from centriSportivi"), "Vecchio");
  }
  test::FinestraRegistrata finestra;
};

// The order is that of the cells in the fixture rows. The columns b1 to b6 hold the IBAN in
// pieces, which the takeover joins: IT60X05428, 11101000 and 000123456 become
// IT60X0542811101000000123456.
const QStringList colonneTescollab{"nr", "cf", "nome", "cognome", "domicilio", "cap", "nascita", "luogo",
                                   "b1", "b2", "b3", "b4", "b5", "b6"};
const QStringList colonneTescompensi{"nr", "attivita", "inizio", "fine", "dicembre", "gennaio", "febbraio", "marzo"};

// The rows vary on purpose: a tax code with spaces, a postcode stuck to the city or apart from it,
// a birth date in Italian form, in ISO form or absent. Verdi has no row in the second table. Of
// the monthly cells, 100, 200,50 and 300 are above zero, so three receipts are due.
void fixtureTessivo(Installazione& f) {
  f.appoggio("TEScollab", colonneTescollab,
             {{"1", "RSS MRA 80A01 F205X", "Mario", "Rossi", "Via Roma 1", "20100Milano", "01/01/1980", "Milano",
               "IT60X05428", "11101000", "000123456", "", "", ""},
              {"2", "BNCLCU85M45F205Y", "Lucia", "Bianchi", "Via Po 2", "20121 Milano", "1985-08-05", "Milano", "", "",
               "", "", "", ""},
              {"3", "VRDGNN90A01F205Z", "Gianni", "Verdi", "Via Tevere 3", "20100Milano", "", "Milano", "", "", "", "",
               "", ""}});
  f.appoggio("tescompensi", colonneTescompensi,
             {{"1", "danza", "2014-09-01", "2015-06-30", "100", "200,50", "0", ""},
              {"2", "YOGA", "2014-09-01", "2015-06-30", "", "", "", "300"}});
}

}  // namespace

// Every takeover waits, nothing changed, while its staging table is missing
// or empty: the registry stays, no backup is taken, the counter stays.
TEST(PreseComplete, SenzaTabellaDiAppoggioNonCambiaNulla) {
  // Each case names the table that its takeover reports as missing when no staging table exists at
  // all.
  const struct {
    const char* tipo;
    const char* parametri;
    const char* tabella;
  } casi[] = {
      {"importaTESSIVO", "{}", "TEScollab"},
      {"importaNEROLLA", R"({"centri": [{"id": 1, "NomeCentro": "Nerolla"}]})", "nr_ruoli"},
      {"importaMURENTA", R"({"centri": ["CENTRO"]})", "amministrativi"},
      {"importaDrobel", "{}", "anagDROBEL"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.tipo);
    Installazione f;
    f.passo(caso.tipo, QString::fromUtf8(caso.parametri));
    // Waiting for data is not a failure: the start goes on, and the unchanged counter brings the
    // step back next time.
    EXPECT_TRUE(f.avvia());
    f.registroIntatto();
    EXPECT_EQ(f.contatore(), "0");
    EXPECT_EQ(f.backup(), 0);
    ASSERT_EQ(f.messaggi().size(), 1);
    EXPECT_EQ(f.messaggi()[0], QStringLiteral("L'importazione dei dati (%1) non è stata eseguita: la tabella di appoggio "
                                              "%2 non c'è nel database.\r\nNessun dato è stato modificato; l'importazione "
                                              "sarà ripresa al prossimo avvio.")
                                   .arg(QLatin1String(caso.tipo), QLatin1String(caso.tabella)));
  }
  // Empty, or without a column it reads.
  Installazione f;
  f.passo("importaTESSIVO");
  // Two obstacles at once: this table has no rows and the next one lacks columns. The empty table
  // is reported first, so the missing column shows up only after a row has been added and the
  // takeover run again.
  f.appoggio("TEScollab", colonneTescollab);
  f.appoggio("tescompensi", {"nr", "attivita"}, {{"1", "DANZA"}});
  EXPECT_TRUE(f.avvia());
  EXPECT_TRUE(f.messaggi().last().contains("la tabella di appoggio TEScollab è vuota.")) << f.messaggi().last().toStdString();
  f.esegui("insert into TEScollab (nr, cf) values ('1', 'X')");
  // Cleared so that the last message can only come from the second run.
  f.c.interazione.voci.clear();
  EXPECT_TRUE(f.avvia());
  EXPECT_TRUE(f.messaggi().last().contains("alla tabella di appoggio tescompensi manca la colonna inizio."));
  f.registroIntatto();
}

// The registry replaced: a collaborator for each staged row, a contract for
// each with compensations, a receipt for each month above zero with the
// withholding the engine computes; an activity outside the list is told
// and takes the defaults.
TEST(PreseComplete, TessivoSostituisceIlRegistro) {
  Installazione f;
  fixtureTessivo(f);
  // The three receipts are paid in January, February and April 2015, so this is the year whose
  // rates are looked up; without them the user would be asked.
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2015, 23, 43)");
  f.c.impostazioni.opzSiCom = 0;
  // Neither fixture activity is in this list: "danza" is still recognised, in lower case too,
  // while YOGA is not and causes the message checked below.
  f.passo("importaTESSIVO", R"({"attivita": {"Nuoto": [1, 2, 1]}})");
  // A stock of yes answers, so that no question on the way stops the run.
  f.c.interazione.risposte = QList<bool>(20, true);
  ASSERT_TRUE(f.avvia()) << f.messaggi().join("\n").toStdString();
  EXPECT_EQ(f.contatore(), "1");
  EXPECT_EQ(f.backup(), 1);
  EXPECT_TRUE(f.messaggi().contains("attivita non gestita!"));
  // The staging table has no sex column; it comes from the day in the tax code, where women have
  // 40 added. BNCLCU85M45F205Y has 45, the 5th, hence F; the others have 01, hence M.
  EXPECT_EQ(f.righe("select cognome || ':' || cap || ':' || citta || ':' || codFiscale || ':' || sesso || ':' || "
                    "coalesce(iban, '') || ':' || PagamPref from dipendenti order by id"),
            "Rossi:20100:Milano:RSSMRA80A01F205X:M:IT60X0542811101000000123456:B,"
            "Bianchi:20121:Milano:BNCLCU85M45F205Y:F::B,Verdi:20100:Milano:VRDGNN90A01F205Z:M::B");
  EXPECT_EQ(f.righe("select dnascita from dipendenti where cognome = 'Rossi'"), "1980-01-01");
  // Danza (1, 4, 1); YOGA falls back to (1, 2) with the type before it.
  EXPECT_EQ(f.righe("select c.IDtipoContratto || ':' || q.idQualifica || ':' || q.idDisciplina || ':' || q.compenso || "
                    "':' || c.inizio || ':' || c.fine from contratti c, qualContr q where q.idContratto = c.id order by c.id"),
            "1:1:4:10000:2014-09-01:2015-06-30,1:1:2:10000:2014-09-01:2015-06-30");
  EXPECT_EQ(f.righe("select count(*) from contratti"), "2") << "Verdi has no compensations";
  // Amounts are stored as whole numbers in ten-thousandths: 200,50 becomes 2005000. Payment falls
  // on the 9th of the month after the reference month, so March is paid on 2015-04-09. The "0" of
  // February and the empty cells give no receipt.
  EXPECT_EQ(f.righe("select NumMeseRif || ':' || annoRif || ':' || dataPag || ':' || totCompenso || ':' || descrContratto "
                    "from ricevute order by dataPag, id"),
            "12:2015:2015-01-09:1000000:Istruttore,1:2015:2015-02-09:2005000:Istruttore,3:2015:2015-04-09:3000000:Istruttore");
  // The gross must equal the net plus the six withholdings to the last unit; whole numbers make
  // the comparison exact.
  EXPECT_EQ(f.righe("select count(*) from ricevute where totCompenso <> netto + irpef + irpef2 + addreg + addreg2 + "
                    "addcom + addcom2"),
            "0");
  // Each of the three receipts needs its detail row with the same gross and net.
  EXPECT_EQ(f.righe("select count(*) from qualRic q, ricevute r where q.idRicevuta = r.id and q.totCompenso = "
                    "r.totCompenso and q.totNETTO = r.netto"),
            "3");
}

// Without the year's rates the user is asked, as the receipt screens ask;
// No leaves everything as it was and the takeover for the next start.
TEST(PreseComplete, TessivoSenzaAliquoteChiedeENoNonCambiaNulla) {
  Installazione f;
  fixtureTessivo(f);
  // Makes sure that no rates for 2015 are there, whatever the prepared database contains.
  f.esegui("delete from aliquote where anno = 2015");
  f.passo("importaTESSIVO");
  // The single answer is for the question about the rates, the first entry recorded.
  f.c.interazione.risposte = {false};
  EXPECT_TRUE(f.avvia());
  ASSERT_GE(f.c.interazione.voci.size(), 2);
  EXPECT_TRUE(f.c.interazione.voci[0].domanda);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Le aliquote IRPEF del 2015 non sono state trovate.\r\n\r\nVerificare il "
                                           "corretto inserimento. Vuoi proseguire comunque?");
  EXPECT_TRUE(f.messaggi().last().startsWith("L'importazione dei dati (importaTESSIVO) è stata interrotta"));
  f.registroIntatto();
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
  // The step stays undone, although avvia returned true, and is offered again at the next start.
  EXPECT_EQ(f.contatore(), "0");
  EXPECT_EQ(f.backup(), 1) << "the backup comes before";
}

// Centres from the set's data, roles, disciplines and accounts as
// catalogue rows, one contract a centre, discipline and role with the
// latest amount, a receipt for each compensation as the old system computed
// it; a compensation without a readable date is told and left out.
TEST(PreseComplete, NerollaSostituisceCentriERegistro) {
  Installazione f;
  f.appoggio("nr_ruoli", {"chiave", "valore"}, {{"1", "Istruttore nuoto"}, {"2", "Amministrativo"}});
  f.appoggio("nr_discipline", {"chiave", "valore"}, {{"5", "Nuoto"}});
  // An account belongs to a pair of role and discipline; both pairs here lead to the same account,
  // so the contracts below all show Piscina.
  f.appoggio("nr_conto", {"conto", "ruolo_id", "disciplina_id"}, {{"Piscina", "1", "5"}, {"Piscina", "2", "5"}});
  // Anna's sex is left empty and has to come from her tax code, where day 41 means a woman born on
  // the 1st.
  f.appoggio("nr_soggetti",
             {"identificativo", "nome", "cognome", "indirizzo_residenza", "luogo_residenza", "cap_residenza", "provincia",
              "telefono", "cellulare", "codice_fiscale", "data_nascita", "luogo_nascita", "sesso"},
             {{"10", "Anna", "Neri", "Via A 1", "Milano", "20100", "MI", "02", "333", "NRENNA80A41F205X", "1980-01-01",
               "Milano", ""},
              {"11", "Bruno", "Gialli", "Via B 2", "Milano", "20100", "MI", "", "", "GLLBRN75C10F205Y", "1975-03-10",
               "Milano", "M"}});
  const QStringList colonne{"soggetto_id", "circolo_id", "disciplina_id", "ruolo_id", "compenso", "data_ricevuta",
                            "periodo_dal", "compenso_da_a", "compenso_oltre", "ritenuta_imposta", "add_reg_imposta",
                            "ritenuta_acconto", "add_reg_acconto"};
  // The first two rows share centre, discipline and role and so make one contract but two
  // receipts. The third differs in centre and role and makes its own. The fourth has no role and
  // yields neither contract nor receipt. The last has an unreadable payment date: no receipt, yet
  // its contract is created with the amount 70.
  f.appoggio("nr_compensi", colonne,
             {{"10", "1", "5", "1", "100", "2014-01-10", "2013-12-01", "0", "100", "0", "0", "20", "1,23"},
              {"10", "1", "5", "1", "150", "2014-02-10", "2014-01-01", "0", "150", "0", "0", "30", "1,85"},
              {"10", "2", "5", "2", "80", "2014-02-10", "2014-01-01", "0", "0", "0", "0", "0", "0"},
              {"10", "2", "5", "NULL", "999", "2014-02-10", "2014-01-01", "0", "0", "0", "0", "0", "0"},
              {"11", "1", "5", "1", "70", "non so", "2014-01-01", "0", "0", "0", "0", "0", "0"}});
  // The ids given here are the ones circolo_id refers to in the compensations, so they must be
  // kept as they are.
  f.passo("importaNEROLLA", R"({"centri": [{"id": 1, "NomeCentro": "Nerolla Nord", "ragionesociale": "Nerolla ASD",
                                            "piva": "01234567890"},
                                           {"id": 2, "NomeCentro": "Nerolla Sud", "ragionesociale": "Nerolla ASD"}]})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join("\n").toStdString();
  EXPECT_EQ(f.contatore(), "1");
  EXPECT_EQ(f.righe("select id || ':' || NomeCentro || ':' || coalesce(piva, '') from centriSportivi order by id"),
            "1:Nerolla Nord:01234567890,2:Nerolla Sud:");
  // The centres came with their ids: the next one added follows them.
  f.esegui("insert into centriSportivi (NomeCentro) values ('Nerolla Est')");
  EXPECT_EQ(f.c.db.ultimoID("centriSportivi"), 3);
  EXPECT_EQ(f.righe("select cognome || ':' || sesso || ':' || coalesce(telCasa, '') from dipendenti order by id"),
            "Neri:F:02,Gialli:M:");
  // Neri: one contract at centre 1 as instructor (the latest amount, 150),
  // one at centre 2 as administrative, of the second type and template.
  EXPECT_EQ(f.righe("select c.idCentro || ':' || c.IDtipoContratto || ':' || m.descrizione || ':' || q.compenso || ':' || "
                    "cc.descrizione from contratti c, modelliContratti m, qualContr q, ccosti cc where m.id = c.IDmodello "
                    "and q.idContratto = c.id and cc.id = q.idCcosti order by c.id"),
            "1:1:FIX COMPENSI:1500000:Piscina,2:2:FIX COCOCO:800000:Piscina,1:1:FIX COMPENSI:700000:Piscina");
  // Withholdings are taken from the old data, not computed again: 100 - 20 - 1,23 gives 78,77,
  // stored as 787700, and 150 - 30 - 1,85 gives 118,15. The reference month comes from
  // periodo_dal, so the receipt paid in January 2014 belongs to December 2013.
  EXPECT_EQ(f.righe("select annoRif || ':' || NumMeseRif || ':' || totCompenso || ':' || netto || ':' || aliqAddREG "
                    "from ricevute order by dataPag, id"),
            "2013:12:1000000:787700:1.23,2014:1:1500000:1181500:1.23,2014:1:800000:800000:1.23");
  EXPECT_TRUE(f.messaggi().join("\n").contains("Il compenso di Gialli Bruno non ha una data di pagamento leggibile"));
  // Several compensations use the discipline, but the catalogue must hold it once.
  EXPECT_EQ(f.righe("select count(*) from discipline where descrizione = 'Nuoto'"), "1");
}

// Two rows of one tax code, both with a period: one collaborator, two
// contracts. Instructors already known are found by tax code; activity
// cells give amount or percentage rows; what cannot be read is told.
TEST(PreseComplete, MurentaUnCollaboratoreDueContratti) {
  Installazione f;
  // Both staging tables begin with these columns; the contratto cell holds the contract's period
  // as text.
  const QStringList comuni{"nomeCentro", "codfiscale", "nominativo", "indirizzo", "citta", "nascita", "luogo",
                           "iban", "telefono", "email", "contratto"};
  // The second row writes the centre in lower case and gives one date for the period, which is
  // read as the end, with 2014-09-01 as the start. "500?" is read as 500 and "10%" as a
  // percentage. The third row has an unknown qualification and an unreadable amount; both are
  // told, yet its contract is still made.
  f.appoggio("amministrativi", comuni + QStringList{"qualifica", "importo"},
             {{"Sede Nord", "RSSMRA80A01F205X", "ROSSI MARIO", "Via 1", "Milano", "01/01/1980", "Milano", "IT 60X", "333",
               "m@x.it", "01/09/2014-30/06/2015", "Amministrativo", "500?"},
              {"sede nord", "RSSMRA80A01F205X", "ROSSI MARIO", "Via 1", "Milano", "01/01/1980", "Milano", "", "", "",
               "31/12/2015", "Pulizie", "10%"},
              {"Sede Sud", "BNCLCU85M45F205Y", "BIANCHI LUCIA MARIA", "Via 2", "Milano", "", "", "", "", "",
               "01/10/2014-30/06/2015", "Giardiniere", "tanto"}});
  // Bianchi's name is shorter here than in the first table; the tax code finds her, and the name
  // LUCIA MARIA already stored remains.
  f.appoggio("istruttori", comuni + QStringList{"fitness", "pesi", "personal", "fitness2", "power"},
             {{"Sede Sud", "BNCLCU85M45F205Y", "BIANCHI LUCIA", "", "", "", "", "", "", "", "01/09/2014-30/06/2015",
               "20", "50%", "", "15,5", "boh"},
              {"Sede Nord", "VRDGNN90A01F205Z", "VERDI GIANNI", "", "Milano", "", "", "", "", "",
               "01/09/2014-30/06/2015", "30", "", "", "", ""}});
  // The position in this list gives the centre's id, whatever the case of the letters: Sede Nord
  // is 1, Sede Sud is 2.
  f.passo("importaMURENTA", R"({"centri": ["SEDE NORD", "SEDE SUD"]})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join("\n").toStdString();
  // Five staged rows give three people. The name is split at the first space, so BIANCHI LUCIA
  // MARIA has LUCIA MARIA as first name; with no postcode column, cap is filled with 00000, and
  // the IBAN loses its space.
  EXPECT_EQ(f.righe("select cognome || ':' || nome || ':' || cap || ':' || sesso || ':' || coalesce(iban, '') from "
                    "dipendenti order by id"),
            "BIANCHI:LUCIA MARIA:00000:F:,ROSSI:MARIO:00000:M:IT60X,VERDI:GIANNI:00000:M:")
      << "by tax code";
  // Rows of the first table get type 2 with template 1, those of the second type 1 with template
  // 2.
  EXPECT_EQ(f.righe("select d.cognome || ':' || c.idCentro || ':' || c.IDtipoContratto || ':' || c.IDmodello || ':' || "
                    "c.inizio || ':' || c.fine || ':' || c.totQualifiche from contratti c, dipendenti d "
                    "where d.id = c.idDip order by c.id"),
            "BIANCHI:2:2:1:2014-10-01:2015-06-30:1,ROSSI:1:2:1:2014-09-01:2015-06-30:1,ROSSI:1:2:1:2014-09-01:2015-12-31:1,"
            "BIANCHI:2:1:2:2014-09-01:2015-06-30:2,VERDI:1:1:2:2014-09-01:2015-06-30:1");
  // An amount fills compenso and leaves the percentage at 0, a percentage does the reverse: 15,5
  // becomes 155000:0 and 50% becomes 0:50. "tanto" falls back to 10000, which is 1, and the
  // unknown qualification to the same pair as Amministrativo, 5 and 1. The cell "boh" gives no
  // row.
  EXPECT_EQ(f.righe("select d.cognome || ':' || c.IDtipoContratto || ':' || q.idQualifica || ':' || q.idDisciplina || ':' "
                    "|| q.compenso || ':' || cast(q.percentuale as integer) from qualContr q, contratti c, dipendenti d "
                    "where c.id = q.idContratto and d.id = c.idDip order by q.id"),
            "BIANCHI:2:5:1:10000:0,ROSSI:2:5:1:5000000:0,ROSSI:2:5:6:0:10,BIANCHI:1:1:7:200000:0,BIANCHI:1:1:8:0:50,"
            "BIANCHI:1:1:7:155000:0,VERDI:1:1:7:300000:0");
  const QString messaggi = f.messaggi().join("\n");
  EXPECT_TRUE(messaggi.contains("Qualifica non gestita: \"Giardiniere\"")) << messaggi.toStdString();
  EXPECT_TRUE(messaggi.contains("Importo non riconosciuto: \"tanto\""));
  EXPECT_TRUE(messaggi.contains("Importo non riconosciuto nella colonna power: \"boh\""));
}

// Three contracts a staged row, one for each centre, with a row for each
// activity filled in, as the set's data says: a fixed amount, "*" for it,
// the cell's own amount, a percentage.
TEST(PreseComplete, DrobelTreContrattiPerRiga) {
  Installazione f;
  QStringList colonne{"codfiscale", "sesso", "cognome", "nome", "via", "citta", "cap", "nascita", "luogo",
                      "iban", "nomeIBAN", "cognomeIBAN", "cellulare", "mail"};
  // The order matters: the discipline ids expected below follow it, starting from 8 for Energy, so
  // private, eleven places later, is 19.
  const QStringList attivita{"Energy", "tonif", "speciali", "stage", "bagnanti", "aquagym", "AccNascita",
                             "acquatico", "Kids", "adulti", "PrivateAB", "private", "fitness"};
  // Adds the thirteen activity cells to a copy of the personal data, so the same person can be
  // used for several rows. An activity not named in celle becomes an empty cell; a misspelt name
  // would be dropped without notice.
  const auto riga = [&attivita](QStringList anagrafica, const QHash<QString, QString>& celle) {
    for (const QString& a : attivita) anagrafica << celle.value(a);
    return anagrafica;
  };
  // Fourteen values in the order of colonne. The postcode has a digit too many and is cut to
  // 20100, and the IBAN loses its space.
  const QStringList anna{"NRENNA80A41F205X", "F", "NERI", "ANNA", "Via 1", "Milano", "201009", "1980-01-01", "Milano",
                         "IT60 X", "Anna", "Neri", "333", "a@x.it"};
  // Two rows for one person: one collaborator, but three contracts for each row.
  f.appoggio("anagDROBEL", colonne + attivita,
             {riga(anna, {{"Energy", "x"}, {"tonif", "*"}}),
              riga(anna, {{"private", "35,00"}, {"fitness", "si"}, {"Kids", "forse"}})});
  // Energy takes the fixed 12,50 for whatever mark is in the cell. The "*" in tonif stands for its
  // fixed 20, although that column also accepts an amount of its own. private has no fixed amount
  // and reads 35,00 from the cell, and fitness records 50 percent with no amount.
  f.passo("importaDrobel", R"({"centri": [1, 2, 3], "colonne": {
      "Energy": {"ccosto": 3, "importo": "12,50"},
      "tonif": {"ccosto": 4, "importo": 20, "valoreProprio": true},
      "private": {"ccosto": 5, "valoreProprio": true},
      "Kids": {"ccosto": 6, "valoreProprio": true},
      "fitness": {"ccosto": 7, "percentuale": 50}}})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join("\n").toStdString();
  EXPECT_EQ(f.righe("select cognome || ':' || cap || ':' || intestatarioIBAN || ':' || iban || ':' || idUtente from "
                    "dipendenti"),
            "NERI:20100:Anna Neri:IT60X:0");
  // Two rows times three centres make six contracts. Each has two activities: Energy and tonif
  // from the first row, private and fitness from the second, where the unreadable Kids cell is not
  // counted.
  EXPECT_EQ(f.righe("select count(*) from contratti where totQualifiche = 2 and inizio = '2016-09-01' and "
                    "fine = '2017-08-31'"),
            "6");
  // All the centres of one row come before those of the next.
  EXPECT_EQ(f.righe("select idCentro from contratti order by id"), "1,2,3,1,2,3");
  EXPECT_EQ(f.righe("select q.idDisciplina || ':' || q.idCcosti || ':' || q.compenso || ':' || "
                    "cast(q.percentuale as integer) from qualContr q, contratti c where c.id = q.idContratto and "
                    "c.idCentro = 1 order by q.id"),
            "8:3:125000:0,9:4:200000:0,19:5:350000:0,20:7:0:50");
  // Six contracts with two activities each.
  EXPECT_EQ(f.righe("select count(*) from qualContr"), "12");
  EXPECT_TRUE(f.messaggi().join("\n").contains("Importo non riconosciuto nella colonna Kids: \"forse\""));
}

// A column filled in that the set's data does not describe stops the set,
// nothing changed.
TEST(PreseComplete, DrobelSenzaLaColonnaNeiParametriNonCambiaNulla) {
  Installazione f;
  // Energy is the one activity filled in; the twelve empty ones need no description and raise no
  // complaint.
  f.appoggio("anagDROBEL",
             {"codfiscale", "sesso", "cognome", "nome", "via", "citta", "cap", "nascita", "luogo", "iban", "nomeIBAN",
              "cognomeIBAN", "cellulare", "mail", "Energy", "tonif", "speciali", "stage", "bagnanti", "aquagym",
              "AccNascita", "acquatico", "Kids", "adulti", "PrivateAB", "private", "fitness"},
             {{"NRENNA80A41F205X", "F", "NERI", "ANNA", "", "", "", "", "", "", "", "", "", "", "x", "", "", "", "",
               "", "", "", "", "", "", "", ""}});
  f.passo("importaDrobel", R"({"colonne": {}})");
  // Unlike a missing staging table, which lets the start go on, parameters that don't cover the
  // data make the run fail.
  EXPECT_FALSE(f.avvia());
  f.registroIntatto();
  EXPECT_TRUE(f.messaggi().last().contains("manca il parametro \"colonne.Energy\"")) << f.messaggi().last().toStdString();
}

TEST(PreseComplete, LeRicevuteprendonoIComuniDelCollaboratore) {
  Installazione f;
  f.esegui("update dipendenti set IDregione = 9, IDcomune = 1234 where id = 1");
  // Both receipts hang on contract 1 but differ in idDip: the first belongs to the collaborator
  // just updated, the second to 77, who is not in the registry.
  f.esegui("insert into ricevute (idContratto, idDip, annoRif, NumMeseRif, dataPag, totCompenso, idRegione, idComune, "
           "deleted) values (1, 1, 2016, 1, '2016-02-10', 100000, 0, 0, 0), (1, 77, 2016, 1, '2016-02-10', 100000, 3, "
           "4, 0)");
  f.passo("allineaComuniRicevute");
  ASSERT_TRUE(f.avvia());
  // The first receipt takes region and town from its collaborator; the second finds none and keeps
  // its own 3 and 4.
  EXPECT_EQ(f.righe("select idRegione || ':' || idComune from ricevute order by id"), "9:1234,3:4");
}
