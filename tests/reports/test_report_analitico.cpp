// Report 2 without the detail over a small table of receipts: one line per
// collaborator, the totals of the written lines, the audit against the
// year's exemption threshold, its question, and the ";" file.
#include <gtest/gtest.h>

#include "motore_ritenute.h"
#include "report_analitico.h"
#include "ricevute_di_prova.h"

using namespace brivanto;

namespace {

// RicevuteDiProva doesn't bring in the GoogleTest fixture, so that is added as a second base. The
// constructor then gives Rossi a contract in each centre, Bianchi one at Palestra and Verdi one at
// Piscina.
struct Analitico : test::RicevuteDiProva, ::testing::Test {
  Analitico() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    collaboratore(1, "Rossi", "Mario", "rssmra80a01h501u");
    collaboratore(2, "Bianchi", "Anna", "bncnna");
    collaboratore(3, "Verdi", "Luca", "vrdlca");
    contratto(10, 1, 1);
    contratto(11, 1, 2);
    contratto(20, 2, 1);
    contratto(30, 3, 2);
    p.titolo = "Analitico";
    p.anno = 2025;
    // Month 0 stands for the whole year.
    p.mese = 0;
    // Whatever another screen left in memory, the report's year counts.
    d.c.sessione.sogliaEsenzione = Money::daEuro(1);
  }
  // The parameters are read at every call, so a test can change p between one run and the next.
  QString esegui(bool conDati = false) { return leggi(reportAnalitico(d.c.contesto(), p, conDati)); }
  // Keeps the collaborators' lines and the total lines, and drops the rest of the page.
  static QStringList righe(const QString& pagina) {
    QStringList r;
    for (const QString& riga : pagina.split("\r\n"))
      if (riga.startsWith("<tr><td align=left>") || riga.startsWith("<tr><th")) r << riga;
    return r;
  }
  // Taken from the program's own table for 2025, so the amounts in the tests follow the threshold
  // and don't repeat its value.
  const Money soglia = impostaSoglie(2025).sogliaEsenzione;
  // An amount that exceeds the threshold by the given euros, written as the receipts expect it.
  QString sopra(qint64 euro) const { return (soglia + Money::daEuro(euro)).formato(); }
};

}  // namespace

TEST_F(Analitico, UnaRigaPerCollaboratoreETotali) {
  // The gross has three decimals to show where rounding happens: 100,004 twice makes 200,008,
  // printed 200,01. Rounding each receipt first would give 200,00.
  ricevuta(10, 2025, 3, "2025-03-31", {{"totCompenso", "100,004"}, {"imponibile", "10,00"}, {"imponibile2", "1,00"},
                                        {"irpef", "2,30"}, {"irpef2", "0,23"}, {"addreg", "0,10"}, {"addcom", "0,05"},
                                        {"TrattFP", "3,00"}, {"netto", "90,00"}, {"totRimborsoViaggio", "7,00"}});
  ricevuta(10, 2025, 4, "2025-04-30", {{"totCompenso", "100,004"}, {"netto", "100,00"}});
  ricevuta(20, 2025, 4, "2025-04-30", {{"totCompenso", "50,00"}, {"netto", "50,00"}}, {{"extra", 0}});
  ricevuta(11, 2025, 4, "2025-04-30", {{"totCompenso", "999,00"}});  // other centre
  p.idCentro = 1;
  p.centro = "Palestra";
  const QStringList r = righe(esegui());
  // Two collaborators and two total lines. Verdi has no receipts and gets no line, and the 999,00
  // of the other centre is not counted.
  ASSERT_EQ(r.size(), 4);
  // Bianchi comes first by surname though inserted second. Cells with two amounts keep the two
  // bands, or tax and advance, one above the other.
  EXPECT_EQ(r[0], "<tr><td align=left><font color='#000000'>BIANCHI Anna</font></td><td align=center>BNCNNA</td>"
                  "<td align=right>50,00</td><td align=right>0,00<br>0,00</td><td align=right>0,00<br>0,00</td>"
                  "<td align=right>0,00<br>0,00</td><td align=right>0,00<br>0,00</td><td align=right>0,00</td>"
                  "<td align=right>0,00</td><td align=right>0,00</td><td align=right>0,00</td>"
                  "<td align=right>50,00</td><td align=right>0,00</td></tr>");
  EXPECT_TRUE(r[1].startsWith("<tr><td align=left><font color='#000000'>ROSSI Mario</font></td><td align=center>"
                              "RSSMRA80A01H501U</td><td align=right>200,01</td><td align=right>10,00<br>1,00</td>"
                              "<td align=right>2,30<br>0,23</td><td align=right>0,10<br>0,00</td>"
                              "<td align=right>0,05<br>0,00</td><td align=right>3,00</td>"));
  // The total also adds unrounded amounts: 200,008 and 50,00 make 250,01.
  EXPECT_EQ(r[2], "<tr><th align=center colspan=2>TOTALE</td><th align=right>250,01</th>"
                  "<th align=right>10,00<br>1,00</th><th align=right>2,30<br>0,23</th><th align=right>0,10<br>0,00</th>"
                  "<th align=right>0,05<br>0,00</th><th align=right>3,00</th><th align=right>0,00</th>"
                  "<th align=right>0,00</th><th align=right>0,00</th><th align=right>240,00</th>"
                  "<th align=right>7,00</th></tr>");
  // The grand total merges each pair of the line above: 10,00 and 1,00 become 11,00, and 2,30 and
  // 0,23 become 2,53. Columns with a single amount are repeated as they are.
  EXPECT_EQ(r[3], "<tr><th align=center colspan=2><br><b>TOTALE COMPLESSIVO</td><th align=right><br><b>250,01</th>"
                  "<th align=right><br><b>11,00</th><th align=right><br><b>2,53</th><th align=right><br><b>0,10</th>"
                  "<th align=right><br><b>0,05</th><th align=right><br><b>3,00</th><th align=right><br><b>0,00</th>"
                  "<th align=right><br><b>0,00</th><th align=right><br><b>0,00</th><th align=right><br><b>240,00</th>"
                  "<th align=right><br><b>7,00</th></tr>");
  EXPECT_TRUE(d.c.interazione.voci.isEmpty()) << "a centre chosen: no audit, no question";
}

TEST_F(Analitico, VerificaSullaSogliaDellAnno) {
  // Over the threshold, the excess split between the bands: in order.
  ricevuta(10, 2025, 3, "2025-03-31", {{"totCompenso", sopra(1000)}, {"imponibile", "600,00"}, {"imponibile2", "400,00"}});
  // Under it, tax withheld: flagged with the tax alone, whatever the
  // deductions beside it.
  ricevuta(20, 2025, 3, "2025-03-31", {{"totCompenso", "1.000,00"}, {"irpef", "15,00"}, {"TrattFP", "30,00"},
                                        {"TrattGA", "10,00"}, {"TrattVarie", "5,00"}});
  // Over it by 100,00 with 100,004 taxed: a note that rounds to 0,00.
  ricevuta(30, 2025, 3, "2025-03-31", {{"totCompenso", sopra(100)}, {"imponibile", "100,004"}});
  // No answer has been prepared, so the question falls to its default, No, and the page lists
  // everyone, consistent or not.
  const QString pagina = esegui();
  ASSERT_EQ(d.c.interazione.voci.size(), 1);
  EXPECT_EQ(d.c.interazione.voci[0].testo,
            "Si desidera visualizzare solo le incongruenza tra importi lordi, netti e ritenute calcolate?");
  EXPECT_TRUE(d.c.interazione.voci[0].noPredefinito);
  EXPECT_TRUE(pagina.contains("<font color='#FF0000'>BIANCHI Anna<br>15,00</font>"));
  EXPECT_TRUE(pagina.contains("<font color='#000000'>ROSSI Mario</font>"));
  // The excess is 100,00 and 100,004 was taxed, a difference of 0,004: enough to mark the name in
  // red, but it prints as 0,00.
  EXPECT_TRUE(pagina.contains("<font color='#FF0000'>VERDI Luca<br>0,00</font>"));

  d.c.interazione.risposte << true;
  QStringList r = righe(esegui());
  // One collaborator and the two total lines. Verdi's note rounds to nothing and is left out along
  // with Rossi, whose bands add up.
  ASSERT_EQ(r.size(), 3) << "only the inconsistencies, and not a note of 0,00";
  EXPECT_TRUE(r[0].contains("BIANCHI Anna"));
  // The totals cover the written lines alone, so just Bianchi's 1.000,00 remains.
  EXPECT_TRUE(r[1].startsWith("<tr><th align=center colspan=2>TOTALE</td><th align=right>1.000,00</th>"));

  d.c.interazione.voci.clear();
  // The receipts of March 2025 fall within this sports year, so the same inconsistency must appear
  // again.
  p.anno = 0;
  p.annoSportivo = "set. 2024 - ago. 2025";
  EXPECT_TRUE(esegui().contains("BIANCHI Anna<br>15,00")) << "a sports year: audited";
  EXPECT_TRUE(d.c.interazione.voci.isEmpty()) << "and nothing asked";

  p.annoSportivo.clear();
  p.anno = 2025;
  p.mese = 3;
  const QString mese = esegui();
  EXPECT_FALSE(mese.contains("FF0000")) << "a month chosen: no audit";
  EXPECT_TRUE(d.c.interazione.voci.isEmpty());
  p.anno = 0;
  // With neither a year nor a sports year there is no page to read, and the user is told what is
  // missing. The month still set above is not enough.
  EXPECT_EQ(esegui(), QString());
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Indicare l'anno delle ricevute.");
}

TEST_F(Analitico, IlFileCSVSiRileggeConGliStessiNumeri) {
  // Two awkward values for a ";" file: a surname that a spreadsheet would take for a formula and a
  // code containing the separator.
  d.esegui("update dipendenti set cognome = '=Somma', codFiscale = 'a;b' where id = 2");
  ricevuta(20, 2025, 3, "2025-03-31", {{"totCompenso", "1.234,565"}, {"netto", "-1,00"}, {"TrattVarie", "3,00"}});
  p.esportaCSV = true;
  // The file name is appended directly to the folder, so the path must end with a slash. The
  // folder is created before the report runs.
  p.cartellaCSV = d.cartella.filePath("Esporta") + "/";
  QDir().mkpath(p.cartellaCSV);
  p.idCentro = 1;
  const std::optional<QString> percorso = reportAnalitico(d.c.contesto(), p, false);
  ASSERT_TRUE(percorso);
  // The date and time in the name come from the fixed clock of the tests. What stands between them
  // and the extension is left open, hence the two separate checks.
  EXPECT_TRUE(percorso->startsWith(p.cartellaCSV + "repAnalitico_20gen2026-100000"));
  EXPECT_TRUE(percorso->endsWith(".csv"));
  const QStringList linee = leggi(percorso).split("\r\n", Qt::SkipEmptyParts);
  // The header and one collaborator: the file has no total lines.
  ASSERT_EQ(linee.size(), 2);
  // The page has 13 columns, four of them with two amounts. Here each amount has its own column,
  // so 13 plus 4 makes 17.
  EXPECT_EQ(linee[0].split(';').size(), 17);
  EXPECT_TRUE(linee[0].contains("Add. Comunale imposta; Add. Comunale acconto;"));
  // The apostrophe keeps the surname as text and the quotes keep the code in one column. The
  // negative net pay gets no apostrophe and stays a number, and 1.234,565 is rounded up to
  // 1.234,57.
  EXPECT_EQ(linee[1], "'=SOMMA Anna;\"A;B\";1.234,57;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;3,00;0,00;-1,00;"
                      "0,00");
}

TEST_F(Analitico, DomandeDelLancio) {
  ricevuta(20, 2025, 3, "2025-03-31", {{"totCompenso", "10,00"}});
  p.idCentro = 1;
  // The first answer includes the personal data, the second asks for the detail of the receipts.
  d.c.interazione.risposte << true << true;
  lanciaReportAnalitico(d.c.contesto(), p);
  ASSERT_EQ(d.c.interazione.voci.size(), 2);
  EXPECT_TRUE(d.c.interazione.voci[0].testo.startsWith("Oltre al nome e al cognome"));
  EXPECT_EQ(d.c.interazione.voci[1].testo, "Si desidera includere il dettaglio di tutte le ricevute per ogni nominativo?");
  const QStringList scritti = QDir(d.c.sessione.cartellaReports).entryList(QDir::Files);
  // Exactly one file: with the detail chosen the summary is not written as well, and the name
  // shows which report was run.
  ASSERT_EQ(scritti.size(), 1);
  EXPECT_TRUE(scritti[0].startsWith("repDettagliato_"));
  const QString pagina = leggi(QDir(d.c.sessione.cartellaReports).filePath(scritti[0]));
  EXPECT_TRUE(pagina.contains("<b>BIANCHI Anna</b><br><i>")) << "with the personal data";
}
