// Report 14: the recorded attendance valued at the contract lines' amounts.
#include "archivio_report_prova.h"
#include "report_costi_presenze.h"

using namespace brivanto;

namespace {

struct CostiPresenze : test::ArchivioReport {
  CostiPresenze() {
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    collaboratore(2, "Verdi", "Bruno");
    contratto(10, 1, 1);
    riga(11, 10, 1, 1, 1, 1, 20);
    riga(12, 10, 2, 1, 99, 1, 15);  // its site is not on record
    esegui("update qualContr set percentuale = 10 where id = 11");
    contratto(20, 2, 1);
    riga(21, 20, 1, 1, 1, 1, 30);
    // This entry and the next share line and month, so they form one group: 3.5 hours at 20 make
    // 70,00, and 10% of takings of 150 adds 15,00.
    presenza(1, 11, "2025-03-03", 2, 100);
    presenza(1, 11, "2025-03-10", 1.5, 50);
    presenza(1, 12, "2025-03-05", 2);
    presenza(1, 11, "2025-04-01", 1);
    presenza(2, 21, "2025-03-07", 1);
    presenza(2, 21, "2025-03-08", 5, 0, 1);
    presenza(2, 21, "2024-03-08", 5);
    p.titolo = "Costi e presenze";
  }
  // Records one attendance at centre 1, in hours; incassato is the takings on which the line's
  // percentage is worked out.
  void presenza(qint64 dip, qint64 riga, const QString& giorno, double totale, double incassato = 0,
                int cancellata = 0) {
    esegui("insert into presenze (idDip, idCentro, idQualContr, giorno, totale, unitaMisura, incassato, deleted) "
           "values (?, 1, ?, ?, ?, 'H', ?, ?)",
           {dip, riga, giorno, totale, test::euro(incassato), cancellata});
  }
};

}  // namespace

// Every group is a line, so each partial adds up its lines and the total
// adds up the partials; the file holds the same lines.
TEST_F(CostiPresenze, RighePerGruppoParzialiETotale) {
  const QString pagina = leggi(reportCostiPresenze(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td");
  // Three groups and a partial for Rossi, one group and a partial for Verdi, then the total.
  ASSERT_EQ(r.size(), 7) << pagina.toStdString();
  EXPECT_EQ(r[0], "<tr><td align=left>ROSSI Anna</td><td align=left>Palestra</td><td align=left>UNICA</td>"
                  "<td align=left>Istruttore</td><td align=left>generica</td><td align=left>non definito</td>"
                  "<td align=center>2025</td><td align=center>Marzo</td><td align=right>20,00</td>"
                  "<td align=center>3,5 H</td><td align=right>70,00</td><td align=right>15,00</td></tr>");
  EXPECT_TRUE(r[1].startsWith("<tr><td align=left>ROSSI Anna</td><td align=left>Palestra</td><td align=left></td>"
                              "<td align=left>Allenatore</td>"))
      << "a line without its site is still shown";
  EXPECT_TRUE(r[2].contains("<td align=center>Aprile</td>"));
  EXPECT_EQ(r[3], "<tr><td colspan=10 align=right><b>PARZIALE ROSSI Anna</b></td><td align=right colspan=2><b>135,00"
                  "</b></td></tr>");
  EXPECT_TRUE(r[4].startsWith("<tr><td align=left>VERDI Bruno</td>"));
  EXPECT_EQ(importi(r[5]), QList<qint64>{3000});
  EXPECT_EQ(r[6], "<tr><td colspan=10 align=right><b>TOTALE</b></td><td align=right colspan=2><b>165,00</b></td></tr>");
  qint64 somma = 0;
  // The indexes pass over the partials at 3 and 5. Within a row, amount 0 is the unit pay, which
  // must not be summed; 1 is the gross and 2 the share of takings. The hours cell "3,5 H" does not
  // count as an amount. In cents: 8500 + 3000 + 2000 + 3000 = 16500.
  for (int i : {0, 1, 2, 4}) somma += importi(r[i])[1] + importi(r[i])[2];
  EXPECT_EQ(importi(r[6])[0], somma);
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Periodo di riferimento:  2025<br><br><br><p"));

  const std::optional<QString> percorso = reportCostiPresenzeCSV(d.c.contesto(), p);
  ASSERT_TRUE(percorso && percorso->endsWith(".csv"));
  EXPECT_EQ(d.c.azioni.eventi.last(), "apri " + QUrl::fromLocalFile(d.c.sessione.cartellaReports).toString())
      << "the reports folder opens after the file";
  const QStringList csv = righe(leggi(percorso));
  // The file holds the header and the four groups, without partials or total.
  ASSERT_EQ(csv.size(), 5);
  EXPECT_EQ(csv[0], "Nominativo;Centro sportivo;Sede;Qualifica;Settore;Centro di costo;Anno;Mese;Compenso unitario;"
                    "Totale presenze;Unità di misura;Totale compenso lordo;% su incasso");
  // Quantity and unit are separate fields here, while the page joins them as "3,5 H".
  EXPECT_EQ(csv[1], "ROSSI Anna;Palestra;UNICA;Istruttore;generica;non definito;2025;Marzo;20,00;3,5;H;70,00;15,00;");
  // The list maps each file line to its page row, skipping the partial at index 3.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(importi(csv[i + 1]), importi(r[QList<int>{0, 1, 2, 4}[i]]));
}

TEST_F(CostiPresenze, FiltriEPeriodoVuoto) {
  p.mese = 4;
  p.idDip = 1;
  p.collaboratore = "ROSSI Anna";
  p.idQualifica = 1;
  p.qualifica = "Istruttore";
  QString pagina = leggi(reportCostiPresenze(d.c.contesto(), p));
  EXPECT_EQ(righeTabella(pagina, "<tr><td").size(), 3);
  EXPECT_TRUE(pagina.contains("Periodo di riferimento: aprile 2025<br>Qualifica: Istruttore<br>Collaboratore: ROSSI "
                              "Anna<br>"));
  // The other filters stay set and no attendance falls in 2023: the page keeps a zero total
  // without partials, and the file just its header.
  p.anno = 2023;
  pagina = leggi(reportCostiPresenze(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td");
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(r[0].contains("<b>TOTALE</b></td><td align=right colspan=2><b>0,00</b>"));
  EXPECT_EQ(righe(leggi(reportCostiPresenzeCSV(d.c.contesto(), p))).size(), 1);
}
