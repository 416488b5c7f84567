// Report 8 in both layouts: receipt lines grouped by cost centre, and
// receipts split by the cost centres of their lines.
#include "archivio_report_prova.h"
#include "report_bilancio.h"
#include "report_centri_costo.h"
#include "report_centri_costo_ricevute.h"
#include "report_mensile.h"

using namespace brivanto;

namespace {

// Four receipts, two of which count. Receipt 100 has lines of 100 and 200 paid under Calcio, and
// receipt 200 has one of 50 under Nuoto, which gives subtotals of 300 and 50 and a total of 350.
// The rest of the data is there to be left out, and would alter these sums if it were let in.
struct CentriCosto : test::ArchivioReport {
  CentriCosto() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    collaboratore(1, "Rossi", "Anna");
    collaboratore(2, "Verdi", "Bruno");
    collaboratore(3, "Neri", "Carla", 1);
    esegui("insert into ccosti (id, descrizione) values (2, 'Calcio'), (3, 'Nuoto')");
    // A site code that begins with "UNICA", the code the report by cost centre prints as a blank
    // cell. It shows that the comparison is made on the whole value.
    esegui("insert into sedi (id, sigla) values (2, 'UNICA2')");
    contratto(10, 1, 1);
    contratto(20, 2, 2, 1, 1);  // a deleted contract: its live receipts still count
    contratto(30, 3, 1);        // a deleted collaborator
    // The first line moved to "Nuoto" after its receipt was issued on "Calcio".
    riga(11, 10, 1, 1, 1, 3);
    riga(12, 10, 2, 1, 2, 2);
    riga(21, 20, 1, 1, 1, 3);
    riga(31, 30, 1, 1, 1, 2);
    ricevuta({100, 10, 1, 2025, 3, "2025-03-31", 300});
    rigaRicevuta({100, 11, 2, 1, 1, 2, 100, 10, 1, 0.5, 88.5});
    rigaRicevuta({100, 12, 1, 1, 2, 2, 200, 20, 2, 1, 177});
    ricevuta({200, 20, 2, 2025, 4, "2025-04-30", 50});
    rigaRicevuta({200, 21, 1, 1, 1, 3, 50, 0, 0, 0, 50});
    rigaRicevuta({200, 21, 1, 1, 1, 3, 999, 0, 0, 0, 999, 1});  // a deleted line
    // Belongs to the deleted collaborator; counting it would raise Calcio from 300 to 370.
    ricevuta({300, 30, 3, 2025, 4, "2025-04-30", 70});
    rigaRicevuta({300, 31, 1, 1, 1, 2, 70});
    // The closing 1 marks the receipt itself as deleted while its line stays live, so the report
    // has to test the receipt too; otherwise Nuoto would rise from 50 to 90.
    ricevuta({400, 10, 1, 2025, 5, "2025-05-31", 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    rigaRicevuta({400, 11, 1, 1, 1, 3, 40});
  }
};

}  // namespace

// One key groups and sorts: the cost centre stored on the line. Each
// subtotal carries its own name and adds up its rows, and the grand total
// adds up the subtotals.
TEST_F(CentriCosto, GruppiPerCentroDiCostoDellaRigaETotali) {
  const QString pagina = leggi(reportCentriCosto(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td align=");
  // Two Calcio lines and their subtotal, one Nuoto line and its subtotal, then the grand total.
  ASSERT_EQ(r.size(), 6) << pagina.toStdString();
  EXPECT_EQ(r[0], "<tr><td align=left>CALCIO</td><td align=center>2025</td><td align=left>Marzo</td>"
                  "<td align=left>Palestra</td><td align=left>&nbsp;</td><td align=left>Rossi</td>"
                  "<td align=left>Anna</td><td align=left>Compensi [Sportivi]</td><td align=left>generica</td>"
                  "<td align=left>Allenatore</td><td align=right>100,00</td><td align=right>10,00</td>"
                  "<td align=right>1,00</td><td align=right>0,50</td><td align=right>88,50</td></tr>");
  // Shading alternates by detail row, and a subtotal takes the shade of the row above it: the one
  // for Calcio follows a shaded row, the one for Nuoto a plain row.
  EXPECT_TRUE(r[1].startsWith("<tr><td align=left bgcolor='#dddddd'>CALCIO</td>"));
  EXPECT_TRUE(r[1].contains("<td align=left bgcolor='#dddddd'>UNICA2</td>")) << "only the whole value is emptied";
  EXPECT_EQ(r[2], "<tr><td align=right colspan=10><b>TOTALE CALCIO</td><td align=right bgcolor='#dddddd'><b>300,00</td>"
                  "<td align=right bgcolor='#dddddd'><b>30,00</td><td align=right bgcolor='#dddddd'><b>3,00</td>"
                  "<td align=right bgcolor='#dddddd'><b>1,50</td><td align=right bgcolor='#dddddd'><b>265,50</td></tr>");
  EXPECT_TRUE(r[3].startsWith("<tr><td align=left>NUOTO</td><td align=center>2025</td><td align=left>Aprile</td>"
                              "<td align=left>Piscina</td>"));
  EXPECT_EQ(r[4], "<tr><td align=right colspan=10><b>TOTALE NUOTO</td><td align=right><b>50,00</td>"
                  "<td align=right><b>0,00</td><td align=right><b>0,00</td><td align=right><b>0,00</td>"
                  "<td align=right><b>50,00</td></tr>");
  EXPECT_EQ(r[5], "<tr><td align=right colspan=10><br><b>TOTALE COMPLESSIVO </td><td align=right><br><b>350,00</td>"
                  "<td align=right><br><b>30,00</td><td align=right><br><b>3,00</td><td align=right><br><b>1,50</td>"
                  "<td align=right><br><b>315,50</td></tr>");
  // Adds up, column by column, the last five amounts of the given rows. Counting from the end
  // lines up the detail rows with the subtotals, whatever other figures importi may find earlier
  // in a row.
  const auto somma = [&](std::initializer_list<int> quali) {
    QList<qint64> s(5, 0);
    for (int i : quali)
      for (int k = 0; k < 5; ++k) s[k] += importi(r[i]).mid(importi(r[i]).size() - 5)[k];
    return s;
  };
  // In cents, a gross of 10000 + 20000 = 30000 and a net of 8850 + 17700 = 26550.
  EXPECT_EQ(importi(r[2]), somma({0, 1}));
  // Built from the two subtotal rows and not from the details: 300 + 50 = 350 gross, 265.50 + 50 =
  // 315.50 net.
  EXPECT_EQ(importi(r[5]), somma({2, 4}));
}

TEST_F(CentriCosto, IlFileCSVHaLeStesseRigheDellaPagina) {
  // The longer prefix keeps the detail rows alone, since subtotal and total rows open with a
  // right-aligned cell. The page must be read before the export flag is set, because the same
  // function then produces the file.
  const QStringList pagina = righeTabella(leggi(reportCentriCosto(d.c.contesto(), p)), "<tr><td align=left");
  p.esportaCSV = true;
  p.cartellaCSV = cartellaCSV();
  const std::optional<QString> percorso = reportCentriCosto(d.c.contesto(), p);
  ASSERT_TRUE(percorso && percorso->startsWith(cartellaCSV() + "repCentriCosto_"));
  const QStringList csv = righe(leggi(percorso));
  // A header and three detail lines; subtotals and the grand total are not written to the file.
  ASSERT_EQ(csv.size(), 4);
  EXPECT_EQ(csv[0], "Centro di Costo;Anno;Mese;Centro Sportivo;Sede;Cognome;Nome;Tipo Contratto;Settore/Disciplina;"
                    "Qualifica;Compenso lordo;IRPEF;Add. Regionale;Add. Comunale;Compenso netto");
  // The blanked site is an empty field here, where the page has a non-breaking space.
  EXPECT_EQ(csv[1], "CALCIO;2025;Marzo;Palestra;;Rossi;Anna;Compensi [Sportivi];generica;Allenatore;100,00;10,00;1,00;"
                    "0,50;88,50");
  ASSERT_EQ(pagina.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(importi(csv[i + 1]), importi(pagina[i]));
}

// The cost-centre choice tests the cost centre the line was paid under,
// the one it is shown under; the period and the criteria come after the
// other filters.
TEST_F(CentriCosto, FiltriSulCentroDiCostoPagatoECriteri) {
  p.idCcosti = 2;
  p.ccosti = "Calcio";
  p.idCentro = 1;
  p.centro = "Palestra";
  p.mese = 3;
  const QString pagina = leggi(reportCentriCosto(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td align=");
  // Two details, their subtotal and the grand total.
  ASSERT_EQ(r.size(), 4) << "both lines paid under Calcio, the one whose contract line moved since too";
  EXPECT_TRUE(r[0].startsWith("<tr><td align=left>CALCIO</td>"));
  EXPECT_TRUE(pagina.contains("<br><b>Criteri di selezione</b><br>Centro sportivo: Palestra<br>Centro di costo: "
                              "Calcio<br>Periodo di riferimento: marzo 2025 (COMPETENZA)<br>"));
  p.idCcosti = 3;
  p.ccosti = "Nuoto";
  EXPECT_EQ(righeTabella(leggi(reportCentriCosto(d.c.contesto(), p)), "<tr><td align=").size(), 1)
      << "nothing was paid under Nuoto that month";
}

TEST_F(CentriCosto, NessunaRigaDaSoloIlTotaleComplessivo) {
  // No receipt falls in 2020. The page still closes with a grand total of five zeros, while the
  // file is reduced to its header.
  p.anno = 2020;
  const QStringList r = righeTabella(leggi(reportCentriCosto(d.c.contesto(), p)), "<tr><td align=");
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(importi(r[0]), QList<qint64>(5, 0));
  p.esportaCSV = true;
  p.cartellaCSV = cartellaCSV();
  EXPECT_EQ(righe(leggi(reportCentriCosto(d.c.contesto(), p))).size(), 1);
}

// The previous layout: per receipt, its cost centres by the contract line,
// then the receipt's own totals with both bands.
TEST_F(CentriCosto, PerRicevutaConITotaliDellaRicevuta) {
  // Makes the receipt's own figures differ from the sum of its lines. The lines add up to 30 of
  // IRPEF, while the receipt holds 30 + 5 in its two bands, so a total of 35,00 can come only from
  // the receipt.
  esegui("update ricevute set netto = ?, irpef = ?, irpef2 = ? where id = 100", {test::euro(265.5), test::euro(30),
                                                                                 test::euro(5)});
  const QString pagina = leggi(reportCentriCostoOld(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td align=");
  // Receipt 100 gives two cost-centre rows and a total, receipt 200 one row and a total.
  ASSERT_EQ(r.size(), 5) << pagina.toStdString();
  EXPECT_EQ(r[0], "<tr><td align=left>ROSSI</td><td align=left>ANNA</td><td align=center>Calcio</td>"
                  "<td align=center>2025</td><td align=center>Marzo</td><td align=right>200,00</td>"
                  "<td align=right>177,00</td><td align=right>20,00</td><td align=right>2,00</td>"
                  "<td align=right>1,00</td></tr>");
  EXPECT_TRUE(r[1].startsWith("<tr><td align=left>ROSSI</td><td align=left>ANNA</td><td align=center>Nuoto</td>"));
  // The surcharges are zero although the lines carry 3,00 and 1,50, because this row prints what
  // is stored on the receipt.
  EXPECT_EQ(r[2], "<tr><td align=left><b>ROSSI</td><td align=left><b>ANNA</td><td align=center><b>*TOTALE*</td>"
                  "<td align=center><b>2025</td><td align=center><b>Marzo</td><td align=right><b>300,00</td>"
                  "<td align=right><b>265,50</td><td align=right><b>35,00</td><td align=right><b>0,00</td>"
                  "<td align=right><b>0,00</td></tr>");
  // The shade changes with the receipt and not with the row, so the three rows of the first stay
  // plain and both rows of the second are shaded.
  EXPECT_TRUE(r[3].startsWith("<tr><td align=left bgcolor='#dddddd'>VERDI</td>"));
  EXPECT_TRUE(r[4].contains("<b>*TOTALE*")) << "the second receipt is shaded";

  p.esportaCSV = true;
  p.cartellaCSV = cartellaCSV();
  const QStringList csv = righe(leggi(reportCentriCostoOld(d.c.contesto(), p)));
  ASSERT_EQ(csv.size(), 6);
  EXPECT_EQ(csv[0], "Cognome;Nome;Centro di Costo;Anno;Mese;Compenso lordo;Compenso netto;IRPEF;Add. regionale;"
                    "Add. comunale");
  // Cost-centre rows end with a separator, whereas the header and the *TOTALE* rows do not.
  EXPECT_EQ(csv[1], "ROSSI;ANNA;Calcio;2025;Marzo;200,00;177,00;20,00;2,00;1,00;");
  EXPECT_EQ(csv[3], "ROSSI;ANNA;*TOTALE*;2025;Marzo;300,00;265,50;35,00;0,00;0,00");
}

// A chosen site: the receipt qualifies by any of its lines, its cost-centre
// rows keep only the lines of contract lines on that site.
TEST_F(CentriCosto, PerRicevutaConUnaSede) {
  p.idSede = 2;
  p.sede = "UNICA2";
  const QString pagina = leggi(reportCentriCostoOld(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td align=");
  ASSERT_EQ(r.size(), 2);
  EXPECT_TRUE(r[0].contains("<td align=center>Calcio</td>"));
  EXPECT_TRUE(r[1].contains("*TOTALE*"));
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Sede: UNICA2<br>Periodo di riferimento:"));
}

// The previous layout only on installations with the option, and only when
// the user asks for it.
TEST_F(CentriCosto, IlLayoutPrecedenteSoloConLOpzione) {
  // The launcher reports only success, so the page is found as the newest file in the reports
  // folder. All files are then removed: the next call can read only what the next launch wrote,
  // without relying on file times that might coincide. It needs at least one file to be there,
  // hence the ASSERT on each launch before it.
  const auto ultimaPagina = [&] {
    QStringList file = QDir(d.c.sessione.cartellaReports).entryList(QDir::Files, QDir::Time);
    const QString pagina = leggi(QDir(d.c.sessione.cartellaReports).filePath(file.first()));
    for (const QString& f : file) QFile::remove(QDir(d.c.sessione.cartellaReports).filePath(f));
    return pagina;
  };
  ASSERT_TRUE(lanciaReportCentriCosto(d.c.contesto(), p));
  EXPECT_TRUE(d.c.interazione.voci.isEmpty()) << "no question without the option";
  EXPECT_TRUE(ultimaPagina().contains("TOTALE COMPLESSIVO"));
  d.c.impostazioni.opzCdcPrecedente = 1;
  // One reply is queued, a yes for the launch just below. The later launch finds none left, which
  // counts as a No and leads back to the layout by cost centre.
  d.c.interazione.risposte = {true};
  ASSERT_TRUE(lanciaReportCentriCosto(d.c.contesto(), p));
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo, "Vuoi utilizzare il precedente report dei centri di costo?");
  EXPECT_TRUE(ultimaPagina().contains("*TOTALE*"));
  ASSERT_TRUE(lanciaReportCentriCosto(d.c.contesto(), p));
  EXPECT_TRUE(ultimaPagina().contains("TOTALE COMPLESSIVO")) << "No runs the report by cost centre";
}

namespace {

// A contract line moved from Calcio to Nuoto after March was paid; April's
// receipt line has no cost centre of its own.
struct CentroDiCostoPagato : test::ArchivioReport {
  // The two receipts separate the two sources of the cost centre. The contract line says Nuoto
  // (3); March's receipt line says Calcio (2), which prevails, and April's holds 0, so it falls
  // back to Nuoto. The year must therefore give 100 to Calcio and 40 to Nuoto.
  CentroDiCostoPagato() {
    centro(1, "Palestra");
    collaboratore(1, "Rossi", "Anna");
    esegui("insert into ccosti (id, descrizione) values (2, 'Calcio'), (3, 'Nuoto')");
    contratto(10, 1, 1);
    riga(11, 10, 1, 1, 1, 3);
    ricevuta({100, 10, 1, 2025, 3, "2025-03-31", 100});
    rigaRicevuta({100, 11, 1, 1, 1, 2, 100});
    ricevuta({101, 10, 1, 2025, 4, "2025-04-30", 40});
    rigaRicevuta({101, 11, 1, 1, 1, 0, 40});
    p.idCentro = 1;
    p.centro = "Palestra";
  }
  // The year's gross by cost centre as each report shows it, in cents.
  QMap<QString, qint64> perCentroCosto() {
    // Only subtotal rows match the prefix: the grand total has a line break before its bold tag,
    // so it does not enter the map. The name is the text between "TOTALE " and the end of the
    // cell, and the first amount is the gross.
    QMap<QString, qint64> m;
    for (const QString& r : righeTabella(leggi(reportCentriCosto(d.c.contesto(), p)), "<tr><td align=right colspan=10><b>TOTALE "))
      m[r.section("TOTALE ", 1).section("</td>", 0, 0)] = importi(r)[0];
    return m;
  }
  // Takes the name between the quotes and the last amount of the row. A name containing an
  // apostrophe would be cut short, so the cost centres of this fixture must have none.
  QMap<QString, qint64> bilancio() {
    QMap<QString, qint64> m;
    for (const QString& r : righeTabella(leggi(reportBilancio(d.c.contesto(), p)), "<tr><td align=left><font"))
      m[r.section("CENTRO DI COSTO '", 1).section("'", 0, 0)] = importi(r).last();
    return m;
  }
  // Pairs the column titles with the totals row by position. The first title is the month column
  // and the last the overall total, so the loop skips both; the totals row has no amount for the
  // month column, hence title k goes with amount k - 1. Titles are upper-cased to give the same
  // keys as the other two maps. Without a totals row the map is empty.
  QMap<QString, qint64> mensile() {
    const QString pagina = leggi(reportMensileCDC(d.c.contesto(), p));
    const QStringList totali = righeTabella(pagina, "<tr><td align=right bgcolor='#000080'>");
    static const QRegularExpression titolo("<font color='#FFFFFF'>([^<]*)</font></b></td>");
    QStringList titoli;
    // Cutting the page at the first row end keeps the search within the table header.
    for (const auto& t : titolo.globalMatch(pagina.section("</tr>", 0, 0))) titoli << t.captured(1);
    QMap<QString, qint64> m;
    if (totali.isEmpty()) return m;
    const QList<qint64> somme = importi(totali[0]);
    for (qsizetype k = 1; k + 1 < titoli.size(); ++k) m[titoli[k].toUpper()] = somme[k - 1];
    return m;
  }
};

}  // namespace

// The same money under the same cost centre in the three reports: the one
// recorded on the receipt line, the contract line's where it has none.
TEST_F(CentroDiCostoPagato, UnaSolaRegolaInTreReport) {
  // Amounts are in cents: 100,00 is 10000 and 40,00 is 4000.
  const QMap<QString, qint64> atteso{{"CALCIO", 10000}, {"NUOTO", 4000}};
  EXPECT_EQ(perCentroCosto(), atteso) << "cost-centre report";
  EXPECT_EQ(bilancio(), atteso) << "balance";
  EXPECT_EQ(mensile(), atteso) << "monthly by cost centre";
  // April's line has no cost centre of its own, so the filter too must resolve it to Nuoto and
  // leave it out.
  p.idCcosti = 2;
  p.ccosti = "Calcio";
  EXPECT_EQ(perCentroCosto(), (QMap<QString, qint64>{{"CALCIO", 10000}})) << "the choice tests the same cost centre";
}
