// Report 6: the register of collaborators by the end of their contracts.
#include "archivio_report_prova.h"
#include "report_anagrafico.h"

using namespace brivanto;

namespace {

// Rossi and Verdi each have a contract ending in 2025, the year these tests select on, and differ
// in centre, type and site, so each condition can single one of them out. Bianchi is there to be
// left out.
struct Anagrafico : test::ArchivioReport {
  Anagrafico() {
    centro(1, "Palestra");
    centro(2, "Piscina");
    esegui("insert into sedi (id, sigla) values (2, 'Nord')");
    // Some values are stored raw on purpose: Rossi's tax code is in lower case and the postcode is
    // 100, so the test can see how the page formats them.
    esegui("insert into dipendenti (id, cognome, nome, sesso, codFiscale, lnascita, dnascita, telCasa, telCell, email, "
           "PagamPref, iban, federazione, ScadTessera, indirizzo, cap, citta, prov, deleted) values "
           "(1, 'Rossi', 'Anna', 'F', 'rssnna80a41h501x', 'Roma', '1980-01-01', '06 1', '333 1', 'anna@esempio.it', "
           "'B', 'IT60X', 'FIN', '2021-06-30', 'Via Po 1', '100', 'Roma', 'RM', 0), "
           "(2, 'Verdi', 'Bruno', 'M', 'VRDBRN', 'Milano', '1975-05-05', '', '', '', 'C', '', 'FIDAL', '', "
           "'Via Mare 2', '20100', 'Milano', 'MI', 0), "
           "(3, 'Bianchi', 'Carla', 'F', 'BNCCRL', 'Napoli', '1990-02-02', '', '', '', 'C', '', '', '', '', '', '', '', 0)");
    // Rossi: a contract at Palestra ending in 2024, one at Piscina ending in
    // March 2025. Verdi: at Palestra on the site Nord, ending in July 2025.
    // Bianchi: a deleted contract ending in 2025.
    contratto(10, 1, 1, 1, 0, "2023-09-01", "2024-06-30");
    // The numbers are the contract's id, collaborator, centre, type and deleted flag. This is the
    // one contract of type 2, and it is at Piscina.
    contratto(11, 1, 2, 2, 0, "2024-09-01", "2025-03-31");
    contratto(20, 2, 1, 1, 0, "2024-09-01", "2025-07-31");
    // The site is set on the contract's line, not on the contract: the last number ties Verdi's
    // contract to Nord.
    riga(21, 20, 1, 1, 2);
    contratto(30, 3, 1, 1, 1, "2024-09-01", "2025-07-31");
    // The extra pay is of 2026, not of the year the contracts end in, and the page has a column
    // headed with that year.
    esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD, deleted) values (1, 2026, ?, '2026-01-10', 0)",
           {test::euro(1234.5)});
  }
  // Runs the report again with the current parameters, so a test can change p and call it
  // repeatedly. The right-aligned first cell, the row number, tells the collaborators' rows from
  // the others.
  QStringList collaboratori() {
    return righeTabella(leggi(reportAnagrafico(d.c.contesto(), p)), "<tr><td align=right>");
  }
};

}  // namespace

TEST_F(Anagrafico, RigaCompletaEScadenzaNellAnno) {
  const QString pagina = leggi(reportAnagrafico(d.c.contesto(), p));
  const QStringList r = righeTabella(pagina, "<tr><td align=right>");
  // Rossi is listed once, for the contract ending in March 2025, although the other one ended in
  // 2024. Bianchi's contract ends in the year but is deleted.
  ASSERT_EQ(r.size(), 2) << pagina.toStdString();
  // The tax code is put in capitals, the postcode 100 is padded to 00100 and dates are written day
  // first.
  EXPECT_EQ(r[0], "<tr><td align=right>1</td><td align=left>Rossi</td><td align=left>Anna</td>"
                  "<td align=center>F</td><td align=center>RSSNNA80A41H501X</td>"
                  "<td align=left>Roma, 01/01/1980</td><td align=left>Via Po 1 - 00100 Roma (RM)</td>"
                  "<td align=right>06 1</td><td align=right>333 1</td>"
                  "<td align=center><a href='mailto:anna@esempio.it'>anna@esempio.it</a></td>"
                  "<td align=center>B</td><td align=left>IT60X</td><td align=left>FIN (30/06/2021)</td>"
                  "<td align=right>1.234,50</td></tr>");
  EXPECT_TRUE(r[1].contains("<td align=center><a href='mailto:'></a></td>"));
  // Without an expiry date the brackets are left out but the space after the federation remains. A
  // collaborator with no extra pay gets 0,00, not an empty cell.
  EXPECT_TRUE(r[1].contains("<td align=left>FIDAL </td><td align=right>0,00</td></tr>"));
  EXPECT_TRUE(pagina.contains("</font></b></center><br><br>\r\n"));
  EXPECT_TRUE(pagina.contains("<font color='#FFFFFF'>Compensi Extra 2026</font>"));
  EXPECT_TRUE(pagina.contains("</table><br><br><b>Criteri di selezione</b><br>Periodo di scadenza del contratto:  "
                              "2025<br><br><br><p"));
}

// Each condition is its own test on the collaborator's contracts.
TEST_F(Anagrafico, CondizioniSeparateSuiContratti) {
  p.idCentro = 1;
  p.centro = "Palestra";
  QStringList r = collaboratori();
  ASSERT_EQ(r.size(), 2) << "Rossi: a contract at Palestra, another ending in the year";
  // March fits Rossi's contract at Piscina while the centre asked for is Palestra, matched by his
  // older contract. The two conditions need not hold on the same contract.
  p.mese = 3;
  r = collaboratori();
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(r[0].contains(">Rossi<"));
  p.mese = 0;
  // Type and centre, instead, are tested on the same contract: Rossi's type 2 contract is at
  // Piscina, so it doesn't count for Palestra.
  p.idTipoContratto = 2;
  p.tipoContratto = "Co.Co.Co.";
  EXPECT_TRUE(collaboratori().isEmpty()) << "no contract at Palestra of that type";
  p.idCentro = -1;
  EXPECT_EQ(collaboratori().size(), 2) << "a contract type without a centre tests nothing";
  p.idSede = 2;
  p.sede = "Nord";
  r = collaboratori();
  ASSERT_EQ(r.size(), 1);
  EXPECT_TRUE(r[0].contains(">Verdi<"));
  // The user's centres narrow the list even with no centre chosen. Verdi has contracts at Palestra
  // alone, so he drops out.
  d.c.impostazioni.centriAuth = "2";
  p.idSede = -1;
  r = collaboratori();
  ASSERT_EQ(r.size(), 1) << "only collaborators with a contract in the user's centres";
  EXPECT_TRUE(r[0].contains(">Rossi<"));
}

TEST_F(Anagrafico, SenzaAnnoNessunoECriteri) {
  p.idCentro = 2;
  p.centro = "Piscina";
  p.idTipoContratto = 2;
  p.tipoContratto = "Co.Co.Co.";
  p.mese = 3;
  const QString pagina = leggi(reportAnagrafico(d.c.contesto(), p));
  // Each criterion in use is listed on its own line, and a chosen month is written by name before
  // the year.
  EXPECT_TRUE(pagina.contains("Criteri di selezione</b><br>Centratti attivi con il centro sportivo: Piscina<br>"
                              "Tipo di contratto: Co.Co.Co.<br>Periodo di scadenza del contratto: marzo 2025<br>"));
  // Without a year nobody is selected, even with centre, type and month still set.
  p.anno = 0;
  EXPECT_TRUE(collaboratori().isEmpty());
}
