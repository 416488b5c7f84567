// Reports 19 and 20: months by cost centre and by discipline.
#include "archivio_report_prova.h"
#include "report_mensile.h"

using namespace brivanto;

namespace {

struct Mensile : test::ArchivioReport {
  Mensile() {
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    // No receipt line uses Tennis: it is here to show that a cost centre without amounts gets no
    // column.
    esegui("insert into ccosti (id, descrizione, deleted) values (2, 'Calcio', 0), (3, 'Nuoto', 0), (4, 'Tennis', 0), "
           "(5, 'Vecchio', 1)");
    esegui("insert into discipline (id, descrizione, idCONI) values (2, 'Atletica', 7)");
    contratto(10, 1, 1);
    riga(11, 10, 1, 2, 1, 2);
    riga(12, 10, 1, 1, 1, 3);
    riga(13, 10, 1, 2, 1, 5);  // on a cost centre deleted since
    ricevuta({100, 10, 1, 2025, 3, "2025-04-05", 150});
    rigaRicevuta({100, 11, 1, 2, 1, 2, 100});
    rigaRicevuta({100, 12, 1, 1, 1, 3, 50});
    ricevuta({101, 10, 1, 2025, 4, "2025-05-05", -80});
    rigaRicevuta({101, 12, 1, 1, 1, 3, -80});  // a correction: its column stays
    // Refers to December 2025 but is paid in January 2026, so it counts in 2025 by "Competenza"
    // and falls outside the sports year tested by "Cassa".
    ricevuta({102, 10, 1, 2025, 12, "2026-01-10", 40});
    rigaRicevuta({102, 13, 1, 2, 1, 5, 40});
    p.titolo = "Mensile";
  }
  // The row tag stands on a line of its own, so a month's line starts directly with its cell.
  static QStringList mesi(const QString& pagina) { return righeTabella(pagina, "<td align=left><b>"); }
  static QString totale(const QString& pagina) {
    const QStringList r = righeTabella(pagina, "<tr><td align=right bgcolor='#000080'>");
    return r.isEmpty() ? QString() : r[0];
  }
  // The total row adds up the month rows, column by column.
  static void totaliDelleRighe(const QString& pagina) {
    // The assert guards the read of the first row and makes the helper void; when it fails only
    // the helper ends, and the calling test goes on.
    const QStringList r = mesi(pagina);
    ASSERT_EQ(r.size(), 12);
    // One sum for each amount in the first month's row, the TOTALE column included. It works in
    // whole cents, so the comparison is exact, and it needs every month to have as many amounts as
    // the first.
    QList<qint64> somma(importi(r[0]).size(), 0);
    for (const QString& riga : r)
      for (int k = 0; k < somma.size(); ++k) somma[k] += importi(riga)[k];
    EXPECT_EQ(importi(totale(pagina)), somma);
  }
};

}  // namespace

TEST_F(Mensile, CentriDiCostoConImportiAncheNegativi) {
  const std::optional<QString> percorso = reportMensileCDC(d.c.contesto(), p);
  ASSERT_TRUE(percorso && QFileInfo(*percorso).fileName().startsWith("repMensileCDC_"));
  const QString pagina = leggi(percorso);
  // The columns are only those with amounts, Tennis being absent, while Vecchio stays although it
  // is deleted.
  EXPECT_TRUE(pagina.contains("<font color='#FFFFFF'>Mese</font></b></td><td align='center' bgcolor='#000080'><b>"
                              "<font color='#FFFFFF'>Calcio</font></b></td><td align='center' bgcolor='#000080'><b>"
                              "<font color='#FFFFFF'>Nuoto</font></b></td><td align='center' bgcolor='#000080'><b>"
                              "<font color='#FFFFFF'>Vecchio</font></b></td><td align='center' bgcolor='#000080'><b>"
                              "<font color='#FFFFFF'>TOTALE</font>"));
  const QStringList r = mesi(pagina);
  ASSERT_EQ(r.size(), 12);
  EXPECT_EQ(r[2], "<td align=left><b>marzo</b></td><td align=right>100,00</td><td align=right>50,00</td>"
                  "<td align=right>0,00</td><td align=right><b>150,00</b></td></tr>");
  EXPECT_EQ(importi(r[3]), (QList<qint64>{0, -8000, 0, -8000}));
  EXPECT_TRUE(pagina.contains("<tr>\r\n<td align=left><b>gennaio</b></td>"));
  // In cents: Calcio 100,00; Nuoto 50,00 - 80,00 = -30,00; Vecchio 40,00; together 110,00.
  EXPECT_EQ(importi(totale(pagina)), (QList<qint64>{10000, -3000, 4000, 11000}));
  totaliDelleRighe(pagina);
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Periodo di riferimento:  2025 (COMPETENZA)<br>"));
}

TEST_F(Mensile, DisciplineInUnFileDiversoConIdConi) {
  const std::optional<QString> percorso = reportMensileDiscipline(d.c.contesto(), p);
  ASSERT_TRUE(percorso && QFileInfo(*percorso).fileName().startsWith("repMensileDiscipline_"));
  const QString pagina = leggi(percorso);
  EXPECT_TRUE(pagina.contains("<font color='#FFFFFF'>Atletica (ID CONI: 7)</font></b></td><td align='center' "
                              "bgcolor='#000080'><b><font color='#FFFFFF'></font></b></td>"))
      << "the discipline \"generica\" has an empty title";
  // Atletica gathers 100,00 + 40,00 = 140,00 from two cost centres; the grand total is the same
  // 110,00 as by cost centre.
  EXPECT_EQ(importi(totale(pagina)), (QList<qint64>{14000, -3000, 11000}));
  totaliDelleRighe(pagina);
}

TEST_F(Mensile, AnnoSportivoPerCassaEFiltri) {
  // The rows run from September to August, so index 7 is April and index 8 is May. The March
  // receipt moves to April, when it was paid, and Vecchio loses its column because its only
  // receipt is paid after August 2025.
  p.annoSportivo = "set. 2024 - ago. 2025";
  p.perCassa = true;
  p.idCentro = 1;
  p.centro = "Palestra";
  p.idTipoContratto = 1;
  p.tipoContratto = "Sportivi";
  const QString pagina = leggi(reportMensileCDC(d.c.contesto(), p));
  const QStringList r = mesi(pagina);
  ASSERT_EQ(r.size(), 12);
  EXPECT_TRUE(r[0].startsWith("<td align=left><b>settembre 2024</b></td>"));
  EXPECT_TRUE(r[11].startsWith("<td align=left><b>agosto 2025</b></td>"));
  EXPECT_EQ(importi(r[7]), (QList<qint64>{10000, 5000, 15000})) << "paid in April 2025";
  EXPECT_EQ(importi(r[8]), (QList<qint64>{0, -8000, -8000}));
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Centro sportivo: Palestra<br>Tipo di contratto: Sportivi<br>"
                              "Periodo di riferimento: set. 2024 - ago. 2025 (CASSA)<br>"));
  p.annoSportivo = "set. 2020 - ago. 2021";
  const QString vuota = leggi(reportMensileCDC(d.c.contesto(), p));
  EXPECT_EQ(importi(totale(vuota)), QList<qint64>{0}) << "no columns: the grand total alone";
  // A year without receipts still writes its twelve month rows, each with the total alone.
  totaliDelleRighe(vuota);
}
