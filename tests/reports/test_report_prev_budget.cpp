// Report 5: the planned monthly cost of the contracts in force, month by
// qualification.
#include "archivio_report_prova.h"
#include "report_prev_budget.h"

using namespace brivanto;

namespace {

struct PrevBudget : test::ArchivioReport {
  PrevBudget() {
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    contratto(10, 1, 1, 1, 0, "2025-10-15", "2026-05-31");
    riga(11, 10, 1, 1, 1, 1, 25, 4);
    contratto(20, 1, 1, 3, 0, "2025-01-01", "2026-12-31");  // a flat-rate refund: no column of its own
    riga(21, 20, 6, 1, 1, 1, 10, 1);
    contratto(30, 1, 1, 1, 1, "2025-01-01", "2026-12-31");  // deleted
    riga(31, 30, 1, 1, 1, 1, 10, 1);
    p.annoSportivo = "set. 2025 - ago. 2026";
    p.anno = 0;
    p.mese = 12;
  }
  // The month rows: their label and cells.
  static QStringList mesi(const QString& pagina) { return righeTabella(pagina, "<tr><td align=left><b>"); }
};

}  // namespace

// From 15/10 to 31/05: not October (it starts after the first), May in
// full; 4 × 25,00 a month. The totals add up the rows and the columns.
TEST_F(PrevBudget, MesiInVigoreETotali) {
  const QString pagina = leggi(reportPrevBudget(d.c.contesto(), p));
  const QStringList r = mesi(pagina);
  ASSERT_EQ(r.size(), 12) << pagina.toStdString();
  EXPECT_TRUE(r[0].startsWith("<tr><td align=left><b>settembre 2025</b></td>"));
  EXPECT_TRUE(r[11].startsWith("<tr><td align=left><b>agosto 2026</b></td>"));
  const QList<qint64> attesi = {0, 0, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 0, 0, 0};
  qint64 somma = 0;
  for (int k = 0; k < 12; ++k) {
    const QList<qint64> celle = importi(r[k]);
    ASSERT_EQ(celle.size(), 6) << r[k].toStdString();
    EXPECT_EQ(celle[3], attesi[k]) << "Istruttore, month " << k;
    qint64 riga = 0;
    for (int c = 0; c < 5; ++c) riga += celle[c];
    EXPECT_EQ(celle[5], riga) << "the row total adds up its cells";
    somma += riga;
  }
  const QStringList totale = righeTabella(pagina, "<tr><td align=right bgcolor='#000080'>");
  ASSERT_EQ(totale.size(), 1);
  EXPECT_TRUE(totale[0].startsWith("<tr><td align=right bgcolor='#000080'><b><font color='#FFFFFF'>TOTALE</font></b>"
                                   "</td><td align=right bgcolor='#000080'><b><font color='#FFFFFF'>0,00</font>"));
  EXPECT_EQ(importi(totale[0]), (QList<qint64>{0, 0, 0, 70000, 0, 70000}));
  EXPECT_EQ(somma, 70000) << "the flat-rate line counts in no column";
  EXPECT_TRUE(pagina.contains("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>Mese</font></b></td>"
                              "<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>Allenatore</font></b></td>"));
  EXPECT_TRUE(pagina.contains("</table><br><br><b>Criteri di selezione</b><br>Periodo di riferimento: set. 2025 - ago. "
                              "2026<br><br><br><p"));
}

// A calendar year lists its twelve months whatever month is chosen; the
// month only names itself. A contract type keeps the columns of its own.
TEST_F(PrevBudget, AnnoSolareETipoDiContratto) {
  p.annoSportivo.clear();
  p.anno = 2026;
  p.idTipoContratto = 1;
  p.tipoContratto = "Sportivi";
  p.idCentro = 1;
  p.centro = "Palestra";
  const QString pagina = leggi(reportPrevBudget(d.c.contesto(), p));
  const QStringList r = mesi(pagina);
  ASSERT_EQ(r.size(), 12);
  EXPECT_TRUE(r[0].startsWith("<tr><td align=left><b>gennaio</b></td>"));
  EXPECT_EQ(importi(r[0]), (QList<qint64>{0, 0, 0, 10000, 10000})) << "four sports qualifications and the total";
  EXPECT_EQ(importi(r[5]), QList<qint64>(5, 0)) << "June";
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Centro sportivo: Palestra<br>Tipo di contratto: Sportivi<br>"
                              "Periodo di riferimento: dicembre 2026<br>"));
}

TEST_F(PrevBudget, SenzaAnnoNessunReport) {
  p.annoSportivo.clear();
  EXPECT_FALSE(reportPrevBudget(d.c.contesto(), p));
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Specificare l'anno o l'anno sportivo del report!");
  EXPECT_TRUE(QDir(d.c.sessione.cartellaReports).isEmpty());
}
