// The Athena exports: the receipts file (report 17) with its columns,
// order and payment modes; the SportRick compensations the receipts paid
// (report 21).
#include <gtest/gtest.h>

#include "dati_export.h"
#include "export_athena.h"

using namespace brivanto;

namespace {

// One surname holds both a leading "=" and a separator, to test how names are written. Rossi has
// two contracts in different centres, so his lines come from more than one contract.
struct Athena : ::testing::Test, test::DatiExport {
  Athena() {
    collaboratore(1, "Rossi", "Mario", "rssmra80a01h501x");
    collaboratore(2, "=Bianchi;Verdi", "Anna", "BNCNNA80A41H501X", false);
    contratto(10, 1, 1);
    contratto(20, 2, 2);
    contratto(11, 1, 2);
  }
  // Runs the receipts export, checks the file's name and folder, and returns its lines with the
  // heading first. The result is empty when the export gives no file.
  QStringList righe() {
    const std::optional<QString> percorso = exportAthenaRicevute(d.c.contesto(), p);
    if (!percorso) return {};
    EXPECT_EQ(QFileInfo(*percorso).fileName(), "exportAthenaRicevute_20gen2026-100005.csv");
    EXPECT_EQ(QFileInfo(*percorso).absolutePath(), QFileInfo(d.c.sessione.cartellaExport).absoluteFilePath());
    QStringList r = leggi(*percorso).split("\r\n");
    // Splitting a text that ends in a line break leaves an empty last piece; taking it off proves
    // the ending and keeps it out of the line count.
    EXPECT_EQ(r.takeLast(), "");
    return r;
  }
};

TEST_F(Athena, RicevuteInOrdineConImportiPerFasciaEPagamento) {
  // Amounts are in cents, and the fields ending in 2 fill the second band's columns: irpef 2300
  // gives "23,00" in the first band, irpef2 100 gives "1,00" in the second.
  ricevuta([](test::RicevutaProva& r) {
    r.id = 1; r.contratto = 11; r.mese = 4; r.numRic = 1; r.lordo = 123456; r.imponibile = 100000; r.irpef = 2300;
    r.irpef2 = 100; r.addreg = 50; r.addcom2 = 7; r.rimborso = 1000; r.netto = 122000; r.pagamento = "B";
  });
  ricevuta([](test::RicevutaProva& r) {
    r.id = 2; r.contratto = 10; r.mese = 3; r.numRic = 2; r.lordo = 5000; r.netto = 5000;
  });
  ricevuta([](test::RicevutaProva& r) {
    r.id = 3; r.contratto = 20; r.mese = 3; r.numRic = 1; r.lordo = 7000; r.netto = 7000; r.pagamento = "C";
  });
  // The order of insertion does not count: Bianchi was added last and comes first, and Rossi's
  // March receipt precedes April's despite its higher id and number.
  const QStringList r = righe();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0], "Cognome;Nome;CodiceFiscale;MeseRiferimento;AnnoRiferimento;DataRicevuta;CompensoLordo;"
                  "ImponibileFascia1;ritIRPEFFascia1;ritAddRegionaleFascia1;ritAddComunaleFascia1;ImponibileFascia2;"
                  "ritIRPEFFascia2;ritAddRegionaleFascia2;ritAddComunaleFascia2;RimborsiVari;RimborsiViaggio;"
                  "CompensoNetto;ModPagamento");
  // The quotes keep the ";" inside the field, and the apostrophe makes a spreadsheet read the "="
  // as text.
  EXPECT_EQ(r[1], "\"'=BIANCHI;VERDI\";Anna;BNCNNA80A41H501X;3;2025;10/04/2025;70,00;0,00;0,00;0,00;0,00;0,00;0,00;"
                  "0,00;0,00;0,00;0,00;70,00;contanti;")
      << "a name cannot split the line nor start a formula; no comune needed";
  // No payment mode was set, so its column is empty between the net amount and the closing
  // separator. Mode "C" gives "contanti" and "B" gives "bonifico".
  EXPECT_EQ(r[2], "ROSSI;Mario;RSSMRA80A01H501X;3;2025;10/04/2025;50,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
                  "0,00;50,00;;");
  EXPECT_EQ(r[3], "ROSSI;Mario;RSSMRA80A01H501X;4;2025;10/04/2025;1.234,56;1.000,00;23,00;0,50;0,00;0,00;1,00;0,00;"
                  "0,07;10,00;0,00;1.220,00;bonifico;");
}

TEST_F(Athena, SenzaRicevuteSoloIntestazioneEStessoSecondoNonSovrascrive) {
  // Without receipts this export still writes a file with the heading alone, unlike the
  // compensations' export below, which gives a message and no file.
  EXPECT_EQ(righe().size(), 1);
  // The test clock does not move, so the stamp is the same and the new file takes "_2" instead of
  // replacing the first.
  const std::optional<QString> secondo = exportAthenaRicevute(d.c.contesto(), p);
  ASSERT_TRUE(secondo);
  EXPECT_EQ(QFileInfo(*secondo).fileName(), "exportAthenaRicevute_20gen2026-100005_2.csv");
}

// Three compensations paid by one receipt: three lines when a cost centre of
// the contract is chosen, none for another one.
TEST_F(Athena, CompensiSportRickPagatiDalleRicevute) {
  ricevuta([](test::RicevutaProva& r) { r.id = 1; r.contratto = 10; r.mese = 3; r.numRic = 1; r.lordo = 18000; });
  ricevuta([](test::RicevutaProva& r) { r.id = 2; r.contratto = 20; r.mese = 3; r.numRic = 1; r.lordo = 1000; });
  // Contract 10 has cost centre 4 on two rows. Joining them directly would print each compensation
  // twice, so the three expected lines also guard against duplicates.
  d.esegui("insert into qualContr (idContratto, idCcosti, deleted) values (10, 4, 0), (10, 4, 0), (20, 5, 0)");
  // Amounts here are in ten-thousandths of a euro: 1200000 gives "120,00". C4 is left out because
  // its receipt's contract has cost centre 5, and C5 because its receipt id is 0, so no receipt
  // paid it.
  d.esegui("insert into SR_Compensi (id, idSR, idDip, idAttivitaSR, idCentro, importo, minuti, turni, criterio, anno, "
           "numMese, attivita, idRicevuta) values "
           "(3, 'C3', 1, 7, 1, 600000, 0, 2.5, 'T', 2025, 3, 'Danza', 1), "
           "(1, 'C1', 1, 8, 1, 1200000, 240, 0, 'M', 2025, 3, 'Nuoto: corso; base', 1), "
           "(2, 'C2', 1, 8, 1, 100000, 0, 0, '', 2025, 3, '', 1), "
           "(4, 'C4', 2, 8, 2, 100000, 0, 0, 'M', 2025, 3, 'Nuoto', 2), "
           "(5, 'C5', 1, 8, 1, 100000, 0, 0, 'M', 2025, 4, 'Non pagato', 0)");
  p.idCcosti = 4;
  const std::optional<QString> percorso = exportAthenaQualifiche(d.c.contesto(), p);
  ASSERT_TRUE(percorso);
  EXPECT_EQ(QFileInfo(*percorso).fileName(), "repExportAthenaQualifiche_20gen2026-100005.csv");
  // The lines run C1, C2, C3 although C3 was inserted first. An empty activity or criterion stays
  // an empty field, and 2.5 turns are written with a comma.
  EXPECT_EQ(leggi(*percorso),
            "Nome;Cognome;CodFiscale;Data pagamento;Anno competenza;Mese competenza;ID attività;Attività;ID compenso;"
            "Compenso;Minuti;Turni;Criterio\r\n"
            "Mario;Rossi;RSSMRA80A01H501X;10/04/2025;2025;Marzo;8;\"Nuoto: corso; base\";C1;120,00;240;0;M\r\n"
            "Mario;Rossi;RSSMRA80A01H501X;10/04/2025;2025;Marzo;8;;C2;10,00;0;0;\r\n"
            "Mario;Rossi;RSSMRA80A01H501X;10/04/2025;2025;Marzo;7;Danza;C3;60,00;0;2,5;T\r\n");

  // No contract has cost centre 6, so the export returns nothing and leaves one message.
  p.idCcosti = 6;
  EXPECT_FALSE(exportAthenaQualifiche(d.c.contesto(), p));
  EXPECT_EQ(messaggi(), QStringList{"Non è presente alcuna ricevuta per i criteri selezionali!"});
}

}  // namespace
