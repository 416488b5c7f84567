// Report 13: the payslips of the collaborator card, one line each.
#include "archivio_report_prova.h"
#include "report_buste_paga.h"

using namespace brivanto;

namespace {

// Two centres, two employees and three payslips go straight into the tables; the third is marked
// deleted, so an unfiltered run for the year must show two rows. The surnames, names and tax codes
// are stored in mixed case because the report normalises them: 'BRUNO' must come out as "bruno"
// and 'rssnna' as "RSSNNA".
struct BustePagaReport : test::ArchivioReport {
  BustePagaReport() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    esegui("insert into dipendenti (id, cognome, nome, codFiscale, tipoBusta, pagaGiornaliera, costoOrario, "
           "CostoStraordinario, addREG, deleted) values (1, 'Rossi', 'Anna', 'rssnna', 1, ?, ?, ?, 'x', 0), "
           "(2, 'Verdi', 'BRUNO', 'vrdbrn', 7, 0, 0, 0, '', 0)",
           {test::euro(80), test::euro(10), test::euro(12.5)});
    // Derives the other amounts from the gross, so that each expected cell can be worked out: 1500
    // gives an IRPEF of 150,00 and a net of 1.350,00. Days, hours and VAT are the same on every
    // payslip.
    const auto busta = [&](qint64 id, qint64 dip, qint64 centro, int mese, const QString& nomeMese, double lordo,
                           int cancellata = 0) {
      esegui("insert into bustePaga (id, idDip, idCentro, idDisciplina, idCDC, anno, numMese, meseRif, Lordo, IRPEF, "
             "addREG, nettoA, giorni, ore, IVA, deleted) values (?, ?, ?, 1, 1, 2025, ?, ?, ?, ?, ?, ?, 22, 7.5, '22', ?)",
             {id, dip, centro, mese, nomeMese, test::euro(lordo), test::euro(lordo / 10), test::euro(1.25),
              test::euro(lordo * 0.9), cancellata});
    };
    busta(1, 1, 1, 3, "Marzo", 1500);
    busta(2, 2, 2, 4, "Aprile", 800);
    busta(3, 1, 1, 4, "Aprile", 999, 1);  // deleted on the card
    p.titolo = "Costi buste paga";
  }
};

}  // namespace

TEST_F(BustePagaReport, RigheDellAnnoEFileCSVConcorde) {
  const QString pagina = leggi(reportBustePaga(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td>");
  ASSERT_EQ(r.size(), 2) << pagina.toStdString();
  EXPECT_TRUE(r[0].startsWith("<tr><td>ROSSI</td><td>anna</td><td>RSSNNA</td><td>Buste paga</td><td>Palestra</td>"
                              "<td>generica</td><td>non definito</td><td>2025</td><td>Marzo</td><td>1.500,00</td>"
                              "<td>150,00</td><td>1,25</td><td>0,00</td>"));
  // Net, then the 22 days printed with two decimals like an amount, the daily pay, the 7.5 hours
  // and the two hourly costs taken from the employee's record.
  EXPECT_TRUE(r[0].contains("<td>1.350,00</td><td>0,00</td><td>22,00</td><td>80,00</td><td>7,50</td><td>10,00</td>"
                            "<td>12,50</td>"));
  EXPECT_TRUE(r[0].endsWith("<td>22,00</td><td>0,00</td></tr>"));
  // Payslip type 7 leaves the type cell empty, where type 1 gives "Buste paga".
  EXPECT_TRUE(r[1].startsWith("<tr><td>VERDI</td><td>bruno</td><td>VRDBRN</td><td></td><td>Piscina</td>"));
  EXPECT_EQ(importi(r[0]).size(), 29);
  EXPECT_TRUE(pagina.contains("<font color='#FFFFFF'>Cognome</font>"));
  EXPECT_TRUE(pagina.contains("<font color='#FFFFFF'>Lordo fattura</font></b></td></tr>"));

  // From here on the same call writes the CSV file, so the page rows in r must have been read
  // before this flag is set.
  p.esportaCSV = true;
  p.cartellaCSV = cartellaCSV();
  const std::optional<QString> percorso = reportBustePaga(d.c.contesto(), p);
  ASSERT_TRUE(percorso && percorso->startsWith(d.c.sessione.cartellaReports + "/repBP_"))
      << "the reports folder, whatever the export folder";
  const QStringList csv = righe(leggi(percorso));
  ASSERT_EQ(csv.size(), 3);
  EXPECT_TRUE(csv[0].startsWith("Cognome;Nome;Codice Fiscale;Tipo compenso;Centro sportivo;Settore;Centro di costo;"
                                "Anno;Mese;Compenso lordo;IRPEF;"));
  EXPECT_TRUE(csv[0].endsWith(";IVA;Lordo fattura;"));
  EXPECT_TRUE(csv[1].startsWith("ROSSI;anna;RSSNNA;Buste paga;Palestra;generica;non definito;2025;Marzo;1.500,00;"));
  EXPECT_TRUE(csv[1].endsWith(";"));
  // The header takes the first line of the file, hence the offset of one between file and page.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(importi(csv[i + 1]), importi(r[i]));
}

TEST_F(BustePagaReport, FiltriESenzaAnno) {
  // The deleted April payslip belongs to centre 1, so month and centre together leave just
  // Verdi's.
  p.mese = 4;
  p.idCentro = 2;
  p.centro = "Piscina";
  const QString pagina = leggi(reportBustePaga(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td>");
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(r[0].startsWith("<tr><td>VERDI</td>"));
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Periodo di riferimento: aprile 2025<br>Centro sportivo: "
                              "Piscina<br>"));
  // Centre 2 is still the chosen one, so the user's permitted centres narrow the result on top of
  // the filter instead of replacing it.
  d.c.impostazioni.centriAuth = "1";
  EXPECT_TRUE(righeTabella(leggi(reportBustePaga(d.c.contesto(), p)), "<tr><td>").isEmpty())
      << "outside the user's centres";
  // Lifts the restriction to centre 1, so that the empty result below comes from the missing year;
  // month 4 alone does not select anything.
  d.c.impostazioni.centriAuth.clear();
  p.anno = 0;
  EXPECT_TRUE(righeTabella(leggi(reportBustePaga(d.c.contesto(), p)), "<tr><td>").isEmpty());
}
