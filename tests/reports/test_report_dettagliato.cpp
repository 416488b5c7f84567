// Report 2 with the detail over a small table of receipts: one line per
// receipt, the name on a collaborator's first line, the subtotals and
// totals, "Competenza" and "Cassa", and the audit of each receipt.
#include <gtest/gtest.h>

#include "motore_ritenute.h"
#include "report_dettagliato.h"
#include "ricevute_di_prova.h"

using namespace brivanto;

namespace {

// The registry that the tests share. Google Test builds a new fixture for each test, so the
// receipts one test adds never reach another. Rossi holds contracts 10 in Palestra and 11 in
// Piscina, which lets one collaborator's subtotal span two centres.
struct Dettagliato : test::RicevuteDiProva, ::testing::Test {
  Dettagliato() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    collaboratore(1, "Rossi", "Mario", "rss");
    collaboratore(2, "Bianchi", "Anna", "bnc");
    collaboratore(3, "Verdi", "Luca", "vrd");
    contratto(10, 1, 1);
    // The only contract built with the two extra arguments: its receipt is expected to show N in
    // the column where the others show L.
    contratto(11, 1, 2, 1, 0);
    contratto(20, 2, 1);
    contratto(30, 3, 1);
    d.esegui("insert into regions (id, nome, codiceTer) values (9001, 'Veneto', '20')");
    d.esegui("insert into cities (id, nome, codice_catastale) values (9101, 'Padova', 'G224')");
    p.titolo = "Dettagliato";
    p.anno = 2025;
    // Month 0 takes the whole year: the tests below expect receipts of several months on one page.
    p.mese = 0;
    p.idCentro = 1;
    // One euro in the session, far from the 2025 value kept in soglia. An audit that read the
    // session would turn VerificaDiOgniRicevuta round: all of Rossi's 300,00 would lie above the
    // threshold, so his taxable 200,00 would look wrong and Bianchi's 300,00 right.
    d.c.sessione.sogliaEsenzione = Money::daEuro(1);
  }
  QString esegui() { return leggi(reportDettagliato(d.c.contesto(), p, false)); }
  // Keeps the coloured rows (receipts, subtotals, total) and the grand total, which opens with a
  // bare "<tr><th". The tests index the result by position, so it must stay in page order.
  static QStringList righe(const QString& pagina) {
    QStringList r;
    for (const QString& riga : pagina.split("\r\n"))
      if (riga.startsWith("<tr bgcolor") || riga.startsWith("<tr><th")) r << riga;
    return r;
  }
  const Money soglia = impostaSoglie(2025).sogliaEsenzione;
};

}  // namespace

TEST_F(Dettagliato, RigheSubtotaliETotaliPerCompetenza) {
  // The receipts go in out of order, February before January and Rossi before Bianchi, so the
  // order expected below can only come from the report: by surname, then by month of reference.
  ricevuta(10, 2025, 2, "2025-03-05", {{"totCompenso", "100,00"}, {"irpef", "23,00"}, {"addreg", "1,20"},
                                        {"addcom", "0,80"}, {"netto", "75,00"}},
           {{"idRegione", 9001}, {"idComune", 9101}, {"pagamento", "B"}});
  ricevuta(11, 2025, 1, "2025-02-05", {{"totCompenso", "50,00"}, {"netto", "50,00"}}, {{"pagamento", "C"}});
  ricevuta(10, 2025, 3, "2025-04-05", {{"totCompenso", "10,00"}, {"netto", "10,00"}});
  // A receipt of zero gross still takes a line. It leaves Bianchi's running gross at 0, which is
  // why the name is expected again on the second line.
  ricevuta(20, 2025, 3, "2025-04-05", {{"totCompenso", "0,00"}});
  ricevuta(20, 2025, 4, "2025-05-05", {{"totCompenso", "5,00"}, {"netto", "5,00"}});
  // With -1 no centre is filtered, so Rossi's receipt in Piscina joins those in Palestra.
  p.idCentro = -1;
  p.idTipoContratto = 1;  // no audit
  const QString pagina = esegui();
  EXPECT_EQ(pagina.count("<td align='center' bgcolor='#000080'>"), 17);
  const QStringList r = righe(pagina);
  // Nine rows: two receipts and a subtotal for Bianchi, three and a subtotal for Rossi, then the
  // total and the grand total.
  ASSERT_EQ(r.size(), 9) << pagina.toStdString();
  EXPECT_TRUE(r[0].startsWith("<tr bgcolor=#FFFFFF><td align=left><font color='#000000'>BIANCHI Anna</font></td>"
                              "<td align=center>BNC</td><td align=center>Palestra<br>marzo 2025</td>"
                              "<td align=right>05/04/2025</td><td align=center>L</td><td align=right>0,00</td>"));
  EXPECT_TRUE(r[1].startsWith("<tr bgcolor=#FFFFFF><td align=left><font color='#000000'>BIANCHI Anna</font></td>"))
      << "the name again while his gross so far is 0";
  EXPECT_EQ(r[2], "<tr bgcolor=#FFFFFF><th align=right colspan=5>TOTALE COLLABORATORE</td><th align=right>5,00</th>"
                  "<th align=right>0,00<br>0,00</th><th align=right>0,00<br>0,00</th><th align=right>0,00<br>0,00</th>"
                  "<th align=right>0,00<br>0,00</th><th align=right>0,00</th><th align=right>0,00</th>"
                  "<th align=right>0,00</th><th align=right>0,00</th><th align=right>5,00</th><th align=right>0,00</th>"
                  "<th align=right>&nbsp;</th></tr>");
  // January comes first though it was inserted second. This receipt has no region or city, so the
  // place cells keep an empty name and empty brackets above their amounts.
  EXPECT_TRUE(r[3].startsWith("<tr bgcolor=#eeeeee><td align=left><font color='#000000'>ROSSI Mario</font></td>"
                              "<td align=center>RSS</td><td align=center>Piscina<br>gennaio 2025</td>"
                              "<td align=right>05/02/2025</td><td align=center>N</td><td align=right>50,00</td>"
                              "<td align=right>0,00<br>0,00</td><td align=right>0,00<br>0,00</td>"
                              "<td align=right><br>0,00<br>0,00</td><td align=right> ()<br>0,00<br>0,00</td>"));
  EXPECT_TRUE(r[3].endsWith("<td align=center>C</td></tr>"));
  // From the second line on, the name and code cells merge into one empty cell, so the other
  // columns keep their place.
  EXPECT_TRUE(r[4].startsWith("<tr bgcolor=#eeeeee><td colspan=2 align=left></td><td align=center>Palestra<br>febbraio "
                              "2025</td>"));
  EXPECT_TRUE(r[4].contains("<td align=right>23,00<br>0,00</td><td align=right>Veneto (20)<br>1,20<br>0,00</td>"
                            "<td align=right>Padova (G224)<br>0,80<br>0,00</td>"));
  // 50,00 + 100,00 + 10,00 across both centres; with Bianchi's 5,00 the total row reaches 165,00.
  EXPECT_TRUE(r[6].startsWith("<tr bgcolor=#eeeeee><th align=right colspan=5>TOTALE COLLABORATORE</td>"
                              "<th align=right>160,00</th>"));
  EXPECT_TRUE(r[7].startsWith("<tr bgcolor=#888888><th align=center colspan=5><font color=#ffffff><b>TOTALE</td>"
                              "<th align=right><font color=#ffffff><b>165,00</th>"));
  // The grand total writes one amount in the columns where the subtotals write two.
  EXPECT_TRUE(r[8].startsWith("<tr><th align=center colspan=5><br><b>TOTALE COMPLESSIVO</th>"
                              "<th align=right><br><b>165,00</th><th align=right><br><b>0,00</th>"
                              "<th align=right><br><b>23,00</th><th align=right><br><b>1,20</th>"));
  EXPECT_FALSE(pagina.contains("FF0000"));
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Periodo di riferimento:  2025 (COMPETENZA)<br>Tipo di "
                              "contratto: <br>"));
}

// The months of reference run against the payment dates: May is paid in March and January in June.
// Ordering by month would swap the two rows. The payment date replaces the month under the
// centre's name, so its own column goes: 16 headings instead of 17, and the totals' label spans 4
// cells instead of 5.
TEST_F(Dettagliato, CassaUnaColonnaInMenoEOrdinePerPagamento) {
  ricevuta(10, 2025, 5, "2025-03-05", {{"totCompenso", "1,00"}});
  ricevuta(10, 2025, 1, "2025-06-05", {{"totCompenso", "2,00"}});
  p.perCassa = true;
  const QString pagina = esegui();
  EXPECT_EQ(pagina.count("<td align='center' bgcolor='#000080'>"), 16);
  EXPECT_FALSE(pagina.contains(">Data pagamento<"));
  const QStringList r = righe(pagina);
  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(r[0].contains("<td align=center>Palestra<br>05/03/2025</td><td align=center>L</td><td align=right>1,00"));
  EXPECT_TRUE(r[1].contains("<td align=center>Palestra<br>05/06/2025</td>"));
  EXPECT_TRUE(r[2].startsWith("<tr bgcolor=#FFFFFF><th align=right colspan=4>TOTALE COLLABORATORE</td>"));
}

// Each receipt is measured against the part of its gross above the
// threshold of its year, after what the collaborator was paid before it.
TEST_F(Dettagliato, VerificaDiOgniRicevuta) {
  // 100,00 below the threshold, so a following receipt of 300,00 goes 200,00 above it and only
  // those 200,00 are taxable. Deriving it from soglia keeps the sums right if the 2025 threshold
  // changes.
  const QString sotto = (soglia - Money::daEuro(100)).formato();
  // Rossi crosses the threshold by 200,00 in February, taxed right.
  ricevuta(10, 2025, 1, "2025-01-31", {{"totCompenso", sotto}});
  ricevuta(10, 2025, 2, "2025-02-28", {{"totCompenso", "300,00"}, {"imponibile", "200,00"}, {"irpef", "46,00"}});
  // Bianchi crosses it the same way, taxed on the whole receipt.
  ricevuta(20, 2025, 1, "2025-01-31", {{"totCompenso", sotto}});
  // Taxed on 300,00 where 200,00 is due: the 100,00 expected in red beside the name is the excess
  // in the taxable amount, not in the tax.
  ricevuta(20, 2025, 2, "2025-02-28", {{"totCompenso", "300,00"}, {"imponibile", "300,00"}, {"irpef", "69,00"}});
  // Verdi stays within it and is taxed.
  ricevuta(30, 2025, 2, "2025-02-28", {{"totCompenso", "100,00"}, {"irpef", "23,00"}});
  p.idCentro = -1;
  p.anno = 0;
  // The range leaves out the January receipts, yet the audit must still count them as paid before.
  // Without them Bianchi's 300,00 would start from zero and the difference would not be 100,00.
  p.dataDal = "01/02/2025";
  p.dataAl = "31/12/2025";
  const QString pagina = esegui();
  EXPECT_TRUE(pagina.contains("<font color='#FF0000'>BIANCHI Anna<br>100,00</font>")) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains("<font color='#000000'>ROSSI Mario</font>"));
  // Nothing of Verdi's 100,00 exceeds the threshold, so the difference shown is the whole 23,00
  // withheld.
  EXPECT_TRUE(pagina.contains("<font color='#FF0000'>VERDI Luca<br>23,00</font>"));
  EXPECT_TRUE(d.c.interazione.voci.isEmpty()) << "never a question";

  p.idTipoContratto = 1;
  EXPECT_FALSE(esegui().contains("FF0000")) << "a contract type chosen: no audit";
}

// Two collaborators of the same name keep their receipts apart: each gets
// one subtotal with his own sums, in either period view.
TEST_F(Dettagliato, OmonimiUnSubtotaleCiascuno) {
  // Same surname and name as collaborator 3 under another id. The months alternate between the
  // two, so grouping by name would give a single 600,00, and keeping plain date order would break
  // each one's receipts into several subtotals.
  collaboratore(4, "Verdi", "Luca", "vrd2");
  contratto(40, 4, 1);
  ricevuta(30, 2025, 1, "2025-01-31", {{"totCompenso", "150,00"}});
  ricevuta(40, 2025, 2, "2025-02-28", {{"totCompenso", "250,00"}});
  ricevuta(30, 2025, 3, "2025-03-31", {{"totCompenso", "120,00"}});
  ricevuta(40, 2025, 4, "2025-04-30", {{"totCompenso", "80,00"}});
  for (const bool cassa : {false, true}) {
    p.perCassa = cassa;
    QStringList subtotali;
    // The label cell carries a colspan, so it does not match the separator; the first piece after
    // a match is the gross. It gives 150,00 + 120,00 = 270,00 for one and 250,00 + 80,00 = 330,00
    // for the other.
    for (const QString& riga : righe(esegui()))
      if (riga.contains("TOTALE COLLABORATORE")) subtotali << riga.section("<th align=right>", 1, 1).section("</th>", 0, 0);
    EXPECT_EQ(subtotali, QStringList({"270,00", "330,00"})) << (cassa ? "Cassa" : "Competenza");
  }
}
