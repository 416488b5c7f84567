// Report 1 over a small table of receipts: which centres and receipts
// count, the order, the columns, the net, the totals and the criteria.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "cp1252.h"
#include "report_sintetico.h"

using namespace brivanto;

namespace {

// The receipts are inserted by each test; the fixture only prepares three centres with their
// contracts and the filter on the year 2025.
struct Sintetico : ::testing::Test {
  Sintetico() {
    d.c.sessione.cartellaReports = d.cartella.filePath(QStringLiteral("Reports"));
    QDir().mkpath(d.c.sessione.cartellaReports);
    // The angle brackets in the first name check that text from the database is escaped before it
    // goes into the page.
    d.esegui("insert into centriSportivi (id, NomeCentro, deleted) values (1, 'Palestra <Sud>', 0), "
             "(2, 'Piscina', 0), (3, 'Campo', 0)");
    // One contract for each centre, plus contract 40, which is deleted and shares centre 1 with
    // contract 10: its receipts would swell the row of Palestra if they were counted.
    d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, deleted) values (10, 1, 1, 1, 0), "
             "(20, 2, 2, 1, 0), (30, 3, 3, 2, 0), (40, 1, 1, 1, 1)");
    p.titolo = "Report sintetico";
    p.anno = 2025;
    p.mese = 0;
  }
  // A receipt in euro: gross, IRPEF of the two bands, regional, municipal,
  // pension fund, other deductions.
  void ricevuta(qint64 contratto, int annoRif, int mese, const QString& pagata, qint64 lordo, qint64 irpef = 0,
                qint64 irpef2 = 0, qint64 reg = 0, qint64 com = 0, qint64 fp = 0, qint64 varie = 0) {
    // Turns whole euro into the form the amount columns store.
    const auto e = [](qint64 euro) { return Money::daEuro(euro).valoreSQL(); };
    // The taxable amount is set equal to the gross, so the first two amounts of a row match.
    // Columns left out of the list, such as addreg2 and trattGA, are expected on the page as 0,00.
    // The collaborator is the contract's id divided by ten: 10 gives 1 and 20 gives 2.
    d.esegui("insert into ricevute (idContratto, idDip, annoRif, NumMeseRif, dataPag, totCompenso, imponibile, "
             "irpef, irpef2, addreg, addcom, trattFP, trattVarie, rimborso, totRimborsoViaggio, deleted) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
             {contratto, contratto / 10, annoRif, mese, pagata, e(lordo), e(lordo), e(irpef), e(irpef2), e(reg),
              e(com), e(fp), e(varie)});
  }
  QString esegui() {
    // No file gives an empty page, from which righeDati then takes no rows.
    const std::optional<QString> percorso = reportSintetico(d.c.contesto(), p);
    if (!percorso) return {};
    QFile f(*percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return daCp1252(f.readAll());
  }
  test::DatiAperti d{QDateTime(QDate(2026, 1, 20), QTime(10, 0))};
  ParametriReport p;
};

// Picks the rows whose first cell is aligned left. The total row begins the same way and comes
// last, so a page with n centres gives n + 1 rows.
QStringList righeDati(const QString& pagina) {
  QStringList r;
  for (const QString& riga : pagina.split("\r\n"))
    if (riga.startsWith("<tr><td align=left>")) r << riga;
  return r;
}

}  // namespace

TEST_F(Sintetico, ColonneNettoOrdineETotali) {
  // The expected net is 1000 - 200 - 10 - 5 - 20 = 765,00. The last 30 are the other deductions,
  // which have a column of their own but stay in the net.
  ricevuta(10, 2025, 3, "2025-03-31", 1000, 200, 0, 10, 5, 20, 30);
  ricevuta(20, 2025, 4, "2025-04-30", 50);
  ricevuta(40, 2025, 4, "2025-04-30", 999);  // deleted contract
  ricevuta(30, 2024, 11, "2024-11-30", 70);  // outside the year
  const QString pagina = esegui();
  const QStringList righe = righeDati(pagina);
  // Two centres and the total. Campo has a receipt of 2024 only, so it gets no row at all rather
  // than a row of zeros.
  ASSERT_EQ(righe.size(), 3) << pagina.toStdString();
  // Piscina, with 50,00, comes before Palestra, with 1.000,00: the rows follow neither the names
  // nor the ids in rising order. The cells with a line break hold the two bands of one tax.
  EXPECT_EQ(righe[0], "<tr><td align=left>Piscina</td><td align=right>50,00</td><td align=right>50,00</td>"
                      "<td align=right>0,00<br>0,00</td><td align=right>0,00<br>0,00</td>"
                      "<td align=right>0,00<br>0,00</td><td align=right>0,00</td><td align=right>0,00</td>"
                      "<td align=right>0,00</td><td align=right>0,00</td><td align=right>50,00</td>"
                      "<td align=right>0,00</td></tr>");
  EXPECT_TRUE(righe[1].startsWith("<tr><td align=left>Palestra &lt;Sud&gt;</td><td align=right>1.000,00</td>"));
  EXPECT_TRUE(righe[1].contains("<td align=right>200,00<br>0,00</td><td align=right>10,00<br>0,00</td>"
                                "<td align=right>5,00<br>0,00</td><td align=right>20,00</td><td align=right>0,00</td>"
                                "<td align=right>30,00</td><td align=right>0,00</td><td align=right>765,00</td>"))
      << "other deductions do not reduce the net";
  // The total adds up the rows above: gross 1.000 + 50 = 1.050,00 and net 765 + 50 = 815,00. The
  // 999 of the deleted contract and the 70 of 2024 are in neither.
  EXPECT_EQ(righe[2], "<tr><td align=left><b>TOTALE</td><td align=right><b>1.050,00</td><td align=right><b>1.050,00</td>"
                      "<td align=right><b>200,00<br>0,00</td><td align=right><b>10,00<br>0,00</td>"
                      "<td align=right><b>5,00<br>0,00</td><td align=right><b>20,00</td><td align=right><b>0,00</td>"
                      "<td align=right><b>30,00</td><td align=right><b>0,00</td><td align=right><b>815,00</td>"
                      "<td align=right><b>0,00</td></tr>");
  // The declared charset must match the bytes in the file, which the test reads back as CP1252.
  EXPECT_TRUE(pagina.startsWith("<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                                "<title>Report sintetico</title>"));
  EXPECT_TRUE(pagina.contains("<td align='center' bgcolor='#000080'><b><font color='#FFFFFF'>Tratt. Garanzie "
                              "Accessorie</font></b></td>"));
  // The two spaces before the year are where the name of the month would go.
  EXPECT_TRUE(pagina.contains("</table><br><b>Criteri di selezione</b><br>Periodo di riferimento:  2025 "
                              "(COMPETENZA)<br><br><br><p align=left>"));
  EXPECT_TRUE(pagina.endsWith("</body></html>\r\n"));
}

TEST_F(Sintetico, CassaOCompetenzaEFiltriNeiCriteri) {
  // Reference month December 2024, payment in January 2025: the receipt is in the year 2025 only
  // when payment dates are read.
  ricevuta(10, 2024, 12, "2025-01-10", 100);
  p.perCassa = true;
  EXPECT_EQ(righeDati(esegui()).size(), 2) << "paid in 2025: counted by payment date";
  p.perCassa = false;
  // The one row left is the total.
  EXPECT_EQ(righeDati(esegui()).size(), 1) << "reference month 2024: not counted";

  // Every filter here matches contract 10. The fixture inserts no collaborators, so the name in
  // the criteria can only be the text given in the parameters, escaped like the rest.
  p.perCassa = true;
  p.idCentro = 1;
  p.centro = "Palestra <Sud>";
  p.idTipoContratto = 1;
  p.tipoContratto = "Sportivo";
  p.idDip = 1;
  p.collaboratore = "ROSSI Mario";
  EXPECT_TRUE(esegui().contains("Periodo di riferimento:  2025 (CASSA)<br>Centro sportivo: Palestra &lt;Sud&gt;<br>"
                                "Tipo di contratto: Sportivo<br>Collaboratore: ROSSI Mario<br>"));
}

// A period without receipts still gives a valid page, so a caller can't take a missing file as a
// sign of no data.
TEST_F(Sintetico, NessunaRicevutaDaUnaPaginaConITotaliAZero) {
  const QStringList righe = righeDati(esegui());
  ASSERT_EQ(righe.size(), 1);
  EXPECT_TRUE(righe[0].startsWith("<tr><td align=left><b>TOTALE</td><td align=right><b>0,00</td>"));
}

// A database whose receipts' amounts allow nulls (made by an older
// release): a column holding only nulls sums to 0.
TEST_F(Sintetico, SommeNulleComeZero) {
  // The table is made again without "not null" and without defaults, so that the columns left out
  // of the insert below really hold nulls.
  d.esegui("drop table ricevute");
  d.esegui("create table ricevute (id integer primary key, idContratto integer, idDip integer, annoRif integer, "
           "NumMeseRif integer, dataPag text, totCompenso bigint, imponibile bigint, irpef bigint, irpef2 bigint, "
           "addreg bigint, addreg2 bigint, addcom bigint, addcom2 bigint, trattFP bigint, trattGA bigint, "
           "trattVarie bigint, rimborso bigint, totRimborsoViaggio bigint, deleted integer)");
  // Amounts are stored in ten-thousandths of a euro: 500000 is 50,00. All the other amounts of
  // this receipt are null.
  d.esegui("insert into ricevute (id, idContratto, idDip, annoRif, NumMeseRif, dataPag, totCompenso, deleted) "
           "values (1, 20, 2, 2025, 4, '2025-04-30', 500000, 0)");
  const QStringList righe = righeDati(esegui());
  ASSERT_EQ(righe.size(), 2);
  // The taxable amount is null and prints as 0,00.
  EXPECT_TRUE(righe[0].startsWith("<tr><td align=left>Piscina</td><td align=right>50,00</td><td align=right>0,00</td>"
                                  "<td align=right>0,00<br>0,00</td>"));
  // The net stays at 50,00. In SQL a subtraction with a null operand gives null, so each deduction
  // must become 0 before it is taken from the gross.
  EXPECT_TRUE(righe[0].endsWith("<td align=right>50,00</td><td align=right>0,00</td></tr>"));
}
