/*
 * Runs the bank account store of one sports centre against a test database: saving, listing and
 * deleting. A save passes its fields through the bank checks and either returns the field to focus
 * with one message, or writes the row. The list then shows what was written, and a row taken from
 * it is what a deletion needs. Each test seeds its own rows with plain SQL and reads the tables
 * back, so the stored state is checked apart from what the methods return.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "conti_correnti.h"

using namespace brivanto;
using test::Archivi;

// VEC is a deleted account of centre 1 and ALT a live one of centre 2. Both start as default, to
// show how far the change of default reaches.
TEST_F(Archivi, ContiControlliSepaEUnSoloPredefinito) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno'), (2, 'Due')");
  esegui("insert into contiCorrenti (idCentro, Sigla, contoDEF, deleted) values (1, 'VEC', 1, 1), (2, 'ALT', 1, 0)");
  ContiCorrenti conti(contesto, 1);
  const auto conto = [](const char* abi, const char* iban, const char* cuc, const char* mittente, const char* causale,
                        int predefinito = 0) {
    return QList<CampoSalvato>{{"Sigla", "BPM"},    {"Banca", "Banca Popolare"}, {"ABIbanca", abi},
                               {"iban", iban},      {"codCUC", cuc},            {"mittente", mittente},
                               {"causale", causale}, {"contoDEF", predefinito}};
  };
  // In an Italian IBAN the ABI is the five digits after the check letter: IT60 X 05428 gives
  // 05428, the ABI the accepted rows must carry.
  const QString iban = "IT60X0542811101000000123456";
  const struct {
    QList<CampoSalvato> campi;
    const char* focus;
    const char* messaggio;
  } rifiuti[] = {
      {conto("0542", "", "", "", ""), "ABIbanca", "Il codice ABI della banca non è corretto!"},
      {conto("05428", "IT60X05428", "", "", ""), "iban", "Il codice IBAN del conto non è corretto!"},
      // What the SEPA file and the F24 would refuse later: check digits
      // that do not add up, an ABI that is not the IBAN's.
      {conto("05428", "IT61X0542811101000000123456", "12345678", "Club", "SALA"), "iban",
       "Il codice IBAN del conto non è valido: il paese, la lunghezza o le cifre di controllo non corrispondono!"},
      {conto("03069", qPrintable(iban), "12345678", "Club", "SALA"), "ABIbanca",
       "Il codice ABI della banca (03069) non corrisponde a quello del codice IBAN del conto (05428)!"},
      {conto("05428", qPrintable(iban), "1234567", "", ""), "codCUC", "Il codice CUC non è corretto!"},
      {conto("05428", qPrintable(iban), "12345678", "", ""), "mittente", "Il nome azienda non è stato indicato!"},
      {conto("05428", qPrintable(iban), "12345678", "Club", ""), "causale", "La causale bancaria non è stata indicata!"},
  };
  // Reading the messages must also empty them, because each round expects exactly one.
  for (const auto& r : rifiuti) {
    const EsitoAzione<> e = conti.salva(r.campi);
    EXPECT_EQ(e.focus(), r.focus);
    EXPECT_EQ(messaggi(), QStringList({QString::fromUtf8(r.messaggio)}));
  }
  // Only a bank's name: no SEPA check.
  EXPECT_TRUE(conti.salva(conto("", "", "", "", "")));
  // Typed in groups of four and small: checked and stored as the bank writes it.
  EXPECT_TRUE(conti.salva(conto("05428", "it60 x054 2811 1010 0000 0123 456", "12345678", "Club", "SALA", 1)));
  // The default is unique per centre: the new BPM takes it from VEC, although deleted, while ALT
  // of centre 2 keeps its own.
  EXPECT_EQ(elenco("select Sigla || contoDEF from contiCorrenti order by id"), "VEC0,ALT1,BPM0,BPM1");
  EXPECT_EQ(elenco("select iban from contiCorrenti where contoDEF = 1 and Sigla = 'BPM'"), iban);
  EXPECT_EQ(elenco("select count(*) from contiCorrenti"), "4") << "nothing refused was stored";
  // The list leaves out the deleted VEC and the other centre's ALT, which leaves the two BPM rows.
  const QList<ContoElencato> elencati = conti.popolaConti();
  ASSERT_EQ(elencati.size(), 2);
  EXPECT_EQ(elencati[1].colonne[0], "* BPM");
  EXPECT_EQ(significatoCausale("SALA"), "Stipendi");
}

// Deleting an account asks first; Enter keeps it.
TEST_F(Archivi, ContiEliminaSoloDopoIlSi) {
  esegui("insert into contiCorrenti (id, idCentro, Sigla, deleted) values (5, 1, 'BPM', 0)");
  ContiCorrenti conti(contesto, 1);
  const ContoElencato conto = conti.popolaConti().value(0);
  ASSERT_EQ(conto.id, 5);
  EXPECT_FALSE(conti.elimina(conto, "Uno"));
  EXPECT_TRUE(c.interazione.chiestaConNo("eliminare il conto corrente selezionato")) << "Enter deletes nothing";
  EXPECT_EQ(elenco("select deleted from contiCorrenti"), "0");
  // With no answer queued the question counts as No; this queues one Yes for the next call. The
  // row then stays in the table with deleted set to 1.
  c.interazione.risposte = {true};
  EXPECT_TRUE(conti.elimina(conto, "Uno"));
  EXPECT_EQ(elenco("select deleted from contiCorrenti"), "1");
  EXPECT_EQ(elenco("select descrizione from logOperazioni"), "Eliminato conto corrente BPM [id: 5] del centro sportivo Uno");
}

// The address column leaves out what the account does not say: no empty
// parentheses, no dangling dash.
TEST_F(Archivi, ContiIndirizzoSoloConCioCheCE) {
  // Account B has a postcode of three digits, 185, which the list pads with zeros to the five of
  // 00185.
  esegui("insert into contiCorrenti (idCentro, Sigla, indirizzo, cap, citta, prov, deleted) values "
         "(1, 'A', '', '', '', '', 0), (1, 'B', 'Via Verdi 3', '185', 'Roma', 'RM', 0), "
         "(1, 'C', '', '', 'Milano', '', 0)");
  const QList<ContoElencato> elencati = ContiCorrenti(contesto, 1).popolaConti();
  ASSERT_EQ(elencati.size(), 3);
  EXPECT_EQ(elencati[0].colonne[4], "");
  EXPECT_EQ(elencati[1].colonne[4], "Via Verdi 3 - 00185 Roma (RM)");
  EXPECT_EQ(elencati[2].colonne[4], "Milano");
}
