// Report 4 over a small table of receipts: the IRPEF of the two bands, the
// surcharges per region and comune, which receipts count, the criteria.
#include <gtest/gtest.h>

#include "report_ritenute_fiscali.h"
#include "ricevute_di_prova.h"

using namespace brivanto;

namespace {

// The database, the parameters and the helpers that insert rows come from RicevuteDiProva; this
// fixture adds the catalogue rows and the filter on one centre and month.
struct Ritenute : test::RicevuteDiProva, ::testing::Test {
  Ritenute() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    collaboratore(1, "Rossi", "Mario");
    collaboratore(2, "Bianchi", "Anna");
    // Contracts 10 and 20 belong to collaborators 1 and 2 in centre 1, the one reported. Contract
    // 30 is in the other centre and 40 is deleted, so their receipts must stay out.
    contratto(10, 1, 1);
    contratto(20, 2, 1);
    contratto(30, 2, 2);
    contratto(40, 1, 1, 1, 1, 1);
    // Veneto goes in before Lazio, and Albano after both Castello rows, so the order expected on
    // the page can't be that of insertion or of the ids.
    d.esegui("insert into regions (id, nome, codiceTer) values (9001, 'Veneto', '20'), (9002, 'Lazio', '08')");
    d.esegui("insert into cities (id, nome, codice_catastale) values (9101, 'Castello', 'Z001'), "
             "(9102, 'Castello', 'Z002'), (9103, 'Albano', 'A132')");
    p.titolo = "Ritenute fiscali";
    p.idCentro = 1;
    p.centro = "Palestra";
    p.anno = 2025;
    p.mese = 3;
  }
  // A receipt of March 2025 with the taxes of both bands and the region
  // and comune they went to.
  void tassata(qint64 contratto, const QString& irpef, const QString& irpef2, const QString& reg, const QString& reg2,
               const QString& com, const QString& com2, qint64 regione, qint64 comune, int mese = 3,
               const QString& pagata = "2025-03-31") {
    // The gross is the same for every receipt, since the tests here look only at the taxes.
    ricevuta(contratto, 2025, mese, pagata,
             {{"totCompenso", "1.000,00"}, {"irpef", irpef}, {"irpef2", irpef2}, {"addreg", reg},
              {"addreg2", reg2}, {"addcom", com}, {"addcom2", com2}},
             {{"idRegione", regione}, {"idComune", comune}});
  }
  // When the report gives no file the result is an empty string, which the last test relies on.
  QString esegui() { return leggi(reportRitenuteFiscali(d.c.contesto(), p)); }
};

}  // namespace

TEST_F(Ritenute, TreSezioniConIBandiEITotali) {
  tassata(10, "100,00", "20,00", "10,00", "1,00", "5,00", "0,50", 9001, 9101);
  tassata(20, "50,00", "0,00", "4,00", "0,00", "2,00", "0,00", 9002, 9102);
  tassata(20, "30,00", "0,00", "3,00", "0,00", "1,00", "0,00", 9002, 9103);
  tassata(20, "7,00", "0,00", "0,00", "0,00", "0,00", "0,00", 0, 0);          // no region nor comune
  tassata(20, "9,00", "0,00", "2,00", "0,00", "2,00", "0,00", 9999, 9999);    // not in the catalogue
  // The three receipts of 999,00 must be left out, each for one reason. Their amounts are far
  // above the others, so that one let in by mistake would show at once in the totals.
  tassata(30, "999,00", "0,00", "99,00", "0,00", "99,00", "0,00", 9001, 9101);  // other centre
  tassata(40, "999,00", "0,00", "99,00", "0,00", "99,00", "0,00", 9001, 9101);  // deleted contract
  tassata(10, "999,00", "0,00", "99,00", "0,00", "99,00", "0,00", 9001, 9101, 4, "2025-04-30");  // April
  const QString pagina = esegui();
  // First band: 100 + 50 + 30 + 7 + 9 = 196,00. The second band has only the 20,00 of the first
  // receipt, hence 216,00. Receipts with no region or an unknown one still count here.
  EXPECT_TRUE(pagina.contains("<tr><th colspan=5>IRPEF - CODICE TRIBUTO 1040</th></tr><tr><th width='50%'>IMPOSTA</th>"
                              "<th width='50%'>ACCONTO</th></tr>\r\n<tr><td align=center>196,00 €</td>"
                              "<td align=center>20,00 €</td></tr>\r\n<tr><td align=right colspan=2><b>TOTALE "
                              "216,00 €</b></td></tr></table>"))
      << pagina.toStdString();
  // Lazio is 4 + 3 = 7,00 over two receipts; Veneto is 10,00 plus 1,00 of the second band. The
  // 2,00 sent to region 9999 has no catalogue row, so it is neither listed nor in the total of
  // 18,00.
  EXPECT_TRUE(pagina.contains("ADDIZIONALE REGIONALE - CODICE TRIBUTO 3802</th></tr><tr><th width='15%'>Codice "
                              "territoriale</th><th width='60%'>Regione</th><th width='25%'>Importo</th></tr>\r\n"
                              "<tr><td align=center>08</td><td>Lazio</td><td align=right>7,00 €</td></tr>\r\n"
                              "<tr><td align=center>20</td><td>Veneto</td><td align=right>11,00 €</td></tr>\r\n"
                              "<tr><td align=right colspan=2><b>TOTALE</b></td><td align=right><b>18,00 €</b></td>"
                              "</tr>"))
      << "by region name, the two bands added";
  // The rows are kept apart by comune and not by name: Z001 is 5,00 + 0,50 and Z002 is 2,00. The
  // 2,00 of the unknown comune is left out again, so the total is 1,00 + 5,50 + 2,00 = 8,50.
  EXPECT_TRUE(pagina.contains("<tr><td align=center>A132</td><td>Albano</td><td align=right>1,00 €</td></tr>\r\n"
                              "<tr><td align=center>Z001</td><td>Castello</td><td align=right>5,50 €</td></tr>\r\n"
                              "<tr><td align=center>Z002</td><td>Castello</td><td align=right>2,00 €</td></tr>\r\n"
                              "<tr><td align=right colspan=2><b>TOTALE</b></td><td align=right><b>8,50 €</b></td>"
                              "</tr>\r\n</table></center><br><br><b>Criteri di selezione</b><br>Centro sportivo: "
                              "Palestra<br>Periodo di riferimento: marzo 2025 (COMPETENZA)<br><br><br>"))
      << "two comuni of one name are two rows";
  EXPECT_TRUE(pagina.endsWith("</body></html>\r\n"));
}

TEST_F(Ritenute, AnnoInteroCassaECollaboratore) {
  // A receipt of December 2025 paid in January 2026: it belongs to 2025 by reference month and to
  // 2026 by payment date, so it tells the two criteria apart.
  tassata(10, "10,00", "0,00", "0,00", "0,00", "0,00", "0,00", 0, 0, 12, "2026-01-10");
  tassata(10, "20,00", "0,00", "0,00", "0,00", "0,00", "0,00", 0, 0, 6, "2025-06-30");
  tassata(20, "40,00", "0,00", "0,00", "0,00", "0,00", "0,00", 0, 0, 6, "2025-06-30");
  p.mese = 0;
  p.annoSportivo = "set. 2024 - ago. 2025";  // not read by this report
  // 10 + 20 + 40 = 70,00: all three receipts refer to 2025.
  EXPECT_TRUE(esegui().contains("<td align=center>70,00 €</td>")) << "the whole reference year 2025";
  p.perCassa = true;
  // By payment date the 10,00 paid in 2026 drops out, leaving 20 + 40 = 60,00.
  EXPECT_TRUE(esegui().contains("<td align=center>60,00 €</td>")) << "paid in 2025";
  // The payment date still applies: of the two receipts of collaborator 1, only the 20,00 paid in
  // 2025 is left.
  p.idDip = 1;
  p.collaboratore = "ROSSI Mario";
  const QString pagina = esegui();
  EXPECT_TRUE(pagina.contains("<td align=center>20,00 €</td>"));
  // With no month chosen its name is empty, so two spaces stand before the year.
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Centro sportivo: Palestra<br>Periodo di riferimento:  2025 "
                              "(CASSA)<br>Collaboratore: ROSSI Mario<br>"));
}

// With no receipts the page is still made, with zero amounts. This differs from a missing year,
// which gives no page.
TEST_F(Ritenute, SenzaRitenuteTabelleVuoteEMeseSenzaAnno) {
  const QString pagina = esegui();
  EXPECT_TRUE(pagina.contains("<tr><td align=center>0,00 €</td><td align=center>0,00 €</td></tr>"));
  // The two are the totals of the regional and municipal tables. The IRPEF total sits in a cell
  // with other markup, so it isn't counted.
  EXPECT_EQ(pagina.count("<td align=right><b>0,00 €</b></td>"), 2);
  // The month is still 3 from the fixture: the refusal concerns a month given without its year.
  p.anno = 0;
  EXPECT_EQ(esegui(), QString()) << "a month without its year gives no empty report";
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Indicare l'anno delle ricevute.");
}
