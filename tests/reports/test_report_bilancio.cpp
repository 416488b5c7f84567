// Report 7: one centre's year by discipline, cost centre, qualification
// and collaborator, as a page and as a ";" file.
#include "archivio_report_prova.h"
#include "report_bilancio.h"

using namespace brivanto;

namespace {

// Rossi works in one discipline under several cost centres and Verdi in another, so the page has
// groups at each level. The base class gives the archive and the parameters.
struct Bilancio : test::ArchivioReport {
  Bilancio() {
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    collaboratore(2, "Verdi", "Bruno");
    esegui("insert into discipline (id, descrizione) values (2, 'Atletica')");
    // Descriptions are added here for 2 and 3. Lines with cost centre 1 are expected under "centro
    // di costo non definito", and discipline 1 likewise as generic.
    esegui("insert into ccosti (id, descrizione) values (2, 'Calcio'), (3, 'Tennis')");
    contratto(10, 1, 1);
    // Rossi's three lines differ in the last number, the cost centre: Calcio, the undefined one
    // and Tennis.
    riga(11, 10, 1, 2, 1, 2);
    riga(12, 10, 1, 2, 1, 1);
    riga(13, 10, 1, 2, 1, 3);
    contratto(20, 2, 1);
    riga(21, 20, 2, 1, 1, 1);
    ricevuta({100, 10, 1, 2025, 3, "2025-03-31", 150});
    rigaRicevuta({100, 11, 1, 2, 1, 2, 100});
    rigaRicevuta({100, 12, 1, 2, 1, 1, 50});
    ricevuta({101, 10, 1, 2025, 4, "2025-04-30", 20});
    rigaRicevuta({101, 11, 1, 2, 1, 2, 30});
    rigaRicevuta({101, 11, 1, 2, 1, 2, -10});  // a correction: it counts in both forms
    ricevuta({200, 20, 2, 2025, 3, "2025-03-31", 70});
    rigaRicevuta({200, 21, 2, 1, 1, 1, 70});
    ricevuta({300, 10, 1, 2024, 3, "2024-03-31", 999});
    // Tennis has amounts in 2024 alone, so its group must not appear in the 2025 page. Neither
    // must the 999 be added anywhere.
    rigaRicevuta({300, 13, 1, 2, 1, 3, 999});
    p.idCentro = 1;
    p.centro = "Palestra";
    p.titolo = "Bilancio";
  }
  // The lines that carry amounts: collaborators and totals.
  static QStringList righeImporti(const QString& pagina) {
    QStringList r;
    // Group headings start with the same cell as the amount lines, but span all 14 columns: the
    // name, twelve months and the total.
    for (const QString& riga : righeTabella(pagina, "<tr><td align=left"))
      if (!riga.contains("colspan=14")) r << riga;
    return r;
  }
};

}  // namespace

TEST_F(Bilancio, GruppiTotaliEFileCSVConcordi) {
  const QString pagina = leggi(reportBilancio(d.c.contesto(), p));
  EXPECT_TRUE(pagina.contains("<br><br><center><b><font size=+2>Bilancio Palestra </font></b><br>COMPETENZA ANNO 2025"
                              "</center><br><br>\r\n<br><table"));
  EXPECT_TRUE(pagina.contains("<tr><td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>&nbsp;</font></b>"
                              "</td><td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>GEN</font>"));
  EXPECT_TRUE(pagina.contains("<tr><td align=left colspan=14 bgcolor='#CC0000'><font color='#FFFFFF'><b>'Atletica'</b>"
                              "</font></td></tr>\r\n<tr><td align=left colspan=14 bgcolor='#00AA00'><font "
                              "color='#FFFFFF'><b>'Istruttore' - 'Calcio'</b></font></td></tr>\r\n"));
  EXPECT_TRUE(pagina.contains("<tr><td colspan=14>&nbsp;</td></tr>\r\n<tr><td align=left colspan=14 bgcolor='#00AA00'>"
                              "<font color='#FFFFFF'><b>'Istruttore' - 'centro di costo non definito'</b>"));
  EXPECT_TRUE(pagina.contains("<tr><td colspan=14><br>&nbsp;<br>&nbsp;</td></tr>\r\n<tr><td align=left colspan=14 "
                              "bgcolor='#CC0000'><font color='#FFFFFF'><b>'settore/disciplina generica'</b>"));
  const QStringList r = righeImporti(pagina);
  // Each cost centre takes three lines: collaborator, qualification total and cost centre total.
  // Atletica has two and its own total, seven lines in all, and the generic discipline has one and
  // its total, four more.
  ASSERT_EQ(r.size(), 11) << pagina.toStdString();
  // Amounts are in cents, January to December and then the year. April is 30,00 less 10,00, so
  // 2000, and with the 100,00 of March the year makes 12000.
  EXPECT_EQ(importi(r[0]), (QList<qint64>{0, 0, 10000, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 12000}))
      << "the correction of -10,00 is subtracted";
  EXPECT_TRUE(r[0].startsWith("<tr><td align=left>Rossi Anna</td><td align=right>0,00</td>"));
  EXPECT_TRUE(r[1].startsWith("<tr><td align=left><b>TOTALE QUALIFICA 'ISTRUTTORE'</td><td align=right><b>"));
  EXPECT_TRUE(r[2].startsWith("<tr><td align=left><font color='#00AA00'><b>TOTALE CENTRO DI COSTO 'CALCIO'"
                              "</td><td align=right><font color='#00AA00'><b>0,00</td>"));
  EXPECT_TRUE(r[5].startsWith("<tr><td align=left><font color='#00AA00'><b>TOTALE CENTRO DI COSTO 'NON "
                              "DEFINITO'</td>"));
  EXPECT_TRUE(r[6].startsWith("<tr><td align=left><b><font color='#CC0000'>TOTALE SETTORE/DISCIPLINA "
                              "'ATLETICA'</td><td align=right><b><font color='#CC0000'>0,00</td>"));
  // Calcio's 120,00 and the 50,00 of the undefined cost centre make 170,00.
  EXPECT_EQ(importi(r[6]).last(), 17000);
  // Each total adds up the lines of its group.
  for (int k = 0; k < 13; ++k) {
    // With one collaborator in the group, the qualification total must equal that line in every
    // column. The discipline total, instead, adds the two cost centre totals, not the
    // collaborators' lines again.
    EXPECT_EQ(importi(r[1])[k], importi(r[0])[k]);
    EXPECT_EQ(importi(r[6])[k], importi(r[2])[k] + importi(r[5])[k]);
    EXPECT_EQ(importi(r[10])[k], importi(r[7])[k]);
  }
  EXPECT_TRUE(pagina.contains("</table><p align=left>")) << "no criteria";

  p.esportaCSV = true;
  p.cartellaCSV = cartellaCSV();
  p.idCcosti = 2;  // left from another report: it narrows neither form
  const std::optional<QString> percorso = reportBilancioCSV(d.c.contesto(), p);
  ASSERT_TRUE(percorso && percorso->startsWith(cartellaCSV() + "repBilancio_"));
  const QStringList csv = righe(leggi(percorso));
  // The header and the same eleven lines as the page: the coloured headings and the spacing rows
  // have no place here, as the groups become columns.
  ASSERT_EQ(csv.size(), 12);
  EXPECT_EQ(csv[0], "Settore/Disciplina;Qualifica;Centro di costo;Collaboratore;gen;feb;mar;apr;mag;giu;lug;ago;set;ott;"
                    "nov;dic;TOTALE");
  EXPECT_EQ(csv[1], "Atletica;Istruttore;Calcio;Rossi Anna;0,00;0,00;100,00;20,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
                    "0,00;120,00");
  // A total fills the first of the four text columns and leaves the other three empty, so its
  // amounts stay under the right months.
  EXPECT_TRUE(csv[3].startsWith("TOTALE C.D.C. CALCIO;;;;0,00;"));
  // Shifted by one for the header, every line must carry the same thirteen amounts in both forms.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(importi(csv[i + 1]), importi(r[i])) << i;
  // The page is run once more with the cost centre still set in the parameters, and must come out
  // as before.
  EXPECT_EQ(righeImporti(leggi(reportBilancio(d.c.contesto(), p))), r);
}

TEST_F(Bilancio, AnnoSenzaRicevute) {
  p.anno = 2023;
  const QStringList r = righeImporti(leggi(reportBilancio(d.c.contesto(), p)));
  // A year without receipts still gives one empty group: a collaborator line with no name and the
  // three totals, all at zero.
  ASSERT_EQ(r.size(), 4);
  EXPECT_TRUE(r[0].startsWith("<tr><td align=left></td><td align=right>0,00</td>")) << r[0].toStdString();
  EXPECT_TRUE(r[3].startsWith("<tr><td align=left><b><font color='#CC0000'>TOTALE SETTORE/DISCIPLINA ''</td>"))
      << r[3].toStdString();
  p.cartellaCSV = "";
  const std::optional<QString> percorso = reportBilancioCSV(d.c.contesto(), p);
  ASSERT_TRUE(percorso && percorso->startsWith(d.c.sessione.cartellaReports));
  const QStringList csv = righe(leggi(percorso));
  // The header and the same four lines, so the two forms agree on an empty year too.
  ASSERT_EQ(csv.size(), 5);
  EXPECT_TRUE(csv[1].startsWith(";;;;0,00;"));
  EXPECT_TRUE(csv[4].startsWith("TOTALE SETTORE/DISCIPLINA ;;;;0,00;"));
}

TEST_F(Bilancio, IlLancioChiedeCentroEAnno) {
  // Each case starts from a fresh copy of the valid parameters, so one thing at a time is missing.
  // The result names the field to go back to.
  ParametriReport senza = p;
  senza.idCentro = -1;
  EXPECT_EQ(lanciaReportBilancio(d.c.contesto(), senza).focus(), "cCentri");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Specificare un centro sportivo!");
  senza = p;
  senza.anno = 0;
  // A month is set on purpose: it doesn't make up for the missing year.
  senza.mese = 5;
  EXPECT_EQ(lanciaReportBilancio(d.c.contesto(), senza).focus(), "cAnni");
  // Checked after both refusals: neither has left a file behind.
  EXPECT_TRUE(QDir(d.c.sessione.cartellaReports).isEmpty());
  senza = p;
  senza.esportaCSV = true;
  senza.cartellaCSV = d.cartella.filePath("manca") + "/";
  // A missing export folder is reported to the user, but the launch still returns a positive
  // result, unlike the two refusals above.
  EXPECT_TRUE(lanciaReportBilancio(d.c.contesto(), senza));
  EXPECT_EQ(d.c.interazione.voci.last().testo, "La cartella indicata per l'export in CSV non esiste!");
}
