// Report 9: one centre's month of single-qualification contracts, grouped
// by qualification and cost centre, the gross split at the threshold.
#include "archivio_report_prova.h"
#include "report_sintetico_mese.h"

using namespace brivanto;

namespace {

// Two contracts with one qualification, in two cost centres, and a third with two qualifications.
// The year isn't set here: it comes with the parameters of ArchivioReport.
struct SinteticoMese : test::ArchivioReport {
  SinteticoMese() {
    d.c.sessione.sogliaEsenzione = Money::daEuro(10000);
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    collaboratore(2, "Verdi", "Bruno");
    esegui("insert into ccosti (id, descrizione) values (2, 'Calcio'), (3, 'Nuoto')");
    contratto(10, 1, 1);
    contratto(20, 2, 1);
    contratto(30, 1, 1, 1, 0, {}, {}, 2);  // two qualifications: left out
    riga(11, 10, 1, 1, 1, 2);
    riga(21, 20, 1, 1, 1, 3);
    riga(31, 30, 1, 1, 1, 2);
    p.idCentro = 1;
    p.centro = "Palestra";
    p.mese = 3;
    // The amounts of a receipt and of its line must agree: 1000 - 69 - 5 - 2 = 924, the net given
    // at the end of both.
    ricevuta({100, 10, 1, 2025, 3, "2025-03-31", 1000, 300, 0, 69, 0, 5, 0, 2, 0, 924});
    rigaRicevuta({100, 11, 1, 1, 1, 2, 1000, 69, 5, 2, 924});
    ricevuta({200, 20, 2, 2025, 3, "2025-03-31", 200, 0, 50, 11.5});
    rigaRicevuta({200, 21, 1, 1, 1, 3, 200, 11.5, 0, 0, 188.5});
    // Same month, centre and cost centre as receipt 100: only the two qualifications of its
    // contract keep these 500 out of the Calcio group.
    ricevuta({300, 30, 1, 2025, 3, "2025-03-31", 500});
    rigaRicevuta({300, 31, 1, 1, 1, 2, 500});
  }
};

}  // namespace

// A gross of 1.000,00 with taxable amounts 300,00 and 0,00: 700,00 within
// the threshold, 300,00 taxable. Each group has its heading and subtotal,
// and the total adds up the subtotals.
TEST_F(SinteticoMese, SogliaGruppiETotale) {
  const QString pagina = leggi(reportSinteticoMese(d.c.contesto(), p));
  EXPECT_TRUE(pagina.contains("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>Compenso entro "
                              "10.000,00 €</font></b></td>"));
  // Three rows for each of the two groups (heading, person, subtotal), then a grey separator and
  // the total: 3 × 2 + 2 = 8.
  const QStringList r = righeTabella(pagina, "<tr><td");
  ASSERT_EQ(r.size(), 8) << pagina.toStdString();
  // The table has nine columns: the two headings and one cell across the remaining seven, which
  // are the amounts.
  EXPECT_EQ(r[0], "<tr><td align=left><b>ISTRUTTORE</b></td><td align=right><b>CALCIO</b></td>"
                  "<td colspan=7>&nbsp;</td></tr>");
  EXPECT_EQ(r[1], "<tr><td colspan=2 align=left>ROSSI ANNA</td><td align=right>1.000,00</td><td align=right>700,00</td>"
                  "<td align=right>300,00</td><td align=right>69,00</td><td align=right>5,00</td>"
                  "<td align=right>2,00</td><td align=right>924,00</td></tr>");
  // The group has a single person, so the subtotal repeats that person's amounts.
  EXPECT_EQ(importi(r[2]), importi(r[1]));
  EXPECT_TRUE(r[2].startsWith("<tr><td colspan=2>&nbsp;</td><td align=right><b>1.000,00</b></td>"));
  EXPECT_TRUE(r[3].startsWith("<tr><td align=left><b>ISTRUTTORE</b></td><td align=right><b>NUOTO</b></td>"));
  // Amounts in cents. Of 200,00 gross, 50,00 is taxable, so 150,00 is within the threshold; the
  // net is 200,00 - 11,50 = 188,50.
  EXPECT_EQ(importi(r[4]), (QList<qint64>{20000, 15000, 5000, 1150, 0, 0, 18850}));
  EXPECT_EQ(r[6], "<tr><td colspan=9 bgcolor='#aaaaaa'>&nbsp;</td></tr>");
  // Rows 2 and 5 are the subtotals. The expected total is built from the page's own cells, for
  // example 1.000,00 + 200,00 in the gross column.
  QList<qint64> somma(7, 0);
  for (int i : {2, 5})
    for (int k = 0; k < 7; ++k) somma[k] += importi(r[i])[k];
  EXPECT_TRUE(r[7].startsWith("<tr><td colspan=2><b>TOTALE</b></td>"));
  EXPECT_EQ(importi(r[7]), somma);
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Periodo di riferimento: marzo 2025 (COMPETENZA)<br>"
                              "Centro sportivo: Palestra<br>Tipologia contratto: singola qualifica<br><br><p"));
}

// Each year is headed with its own threshold, whatever another screen left
// in memory.
TEST_F(SinteticoMese, LaSogliaDellAnnoDelReport) {
  ricevuta({400, 10, 1, 2017, 3, "2017-03-31", 8000, 500, 0, 115});
  rigaRicevuta({400, 11, 1, 1, 1, 2, 8000, 115, 0, 0, 7885});
  // The value in the session is right for 2025 and wrong for 2017, so the second case fails if the
  // report trusts it.
  d.c.sessione.sogliaEsenzione = Money::daEuro(10000);
  const std::pair<int, const char*> casi[] = {{2025, "10.000,00"}, {2017, "7.500,00"}};
  for (const auto& [anno, soglia] : casi) {
    p.anno = anno;
    const QString pagina = leggi(reportSinteticoMese(d.c.contesto(), p));
    EXPECT_TRUE(pagina.contains(QStringLiteral("<font color='#FFFFFF'>Compenso entro %1 €</font>").arg(soglia))) << anno;
  }
  // The loop leaves the year at 2017. There 8.000,00 gross less 500,00 taxable gives 7.500,00
  // within the threshold.
  EXPECT_TRUE(righeTabella(leggi(reportSinteticoMese(d.c.contesto(), p)), "<tr><td colspan=2 align=left>")[0].contains(
      "<td align=right>8.000,00</td><td align=right>7.500,00</td><td align=right>500,00</td>"));
}

TEST_F(SinteticoMese, NessunaRigaEFileDistintoDalReportSintetico) {
  p.mese = 4;
  p.idTipoContratto = 1;
  p.tipoContratto = "Sportivi";
  const std::optional<QString> percorso = reportSinteticoMese(d.c.contesto(), p);
  ASSERT_TRUE(percorso);
  // The prefix must differ from the repSintetico_ of report 1, so that the two reports don't share
  // a file name.
  EXPECT_TRUE(QFileInfo(*percorso).fileName().startsWith("repSinteticoMese_"));
  const QString pagina = leggi(percorso);
  const QStringList r = righeTabella(pagina, "<tr><td");
  // With no group there are no headings and no people; the first and the last of the three rows
  // carry seven amounts, all zero.
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(importi(r[0]), QList<qint64>(7, 0));
  EXPECT_EQ(importi(r[2]), QList<qint64>(7, 0));
  EXPECT_TRUE(pagina.contains("<br>Tipo contratto: Sportivi<br>"));
}

TEST_F(SinteticoMese, IlLancioChiedeCentroEMese) {
  ParametriReport senza = p;
  senza.idCentro = -1;
  EXPECT_EQ(lanciaReportSinteticoMese(d.c.contesto(), senza).focus(), "cCentri");
  // The copy is taken afresh so that only the month is missing; otherwise the check on the centre
  // would answer again.
  senza = p;
  senza.mese = 0;
  EXPECT_EQ(lanciaReportSinteticoMese(d.c.contesto(), senza).focus(), "cMesi");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Specificare un mese!");
  // A run that succeeds also leaves a message, since contracts with several qualifications are
  // left out of the page.
  EXPECT_TRUE(lanciaReportSinteticoMese(d.c.contesto(), p));
  EXPECT_EQ(d.c.interazione.voci.last().testo,
            "Questo report non può tenere conto delle ricevute relative ai contratti con più qualifiche");
}
