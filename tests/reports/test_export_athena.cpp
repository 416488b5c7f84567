// The Athena exports: the receipts file (report 17) with its columns,
// order and payment modes.
#include <gtest/gtest.h>

#include "dati_export.h"
#include "export_athena.h"

using namespace brivanto;

namespace {

struct Athena : ::testing::Test, test::DatiExport {
  Athena() {
    collaboratore(1, "Rossi", "Mario", "rssmra80a01h501x");
    collaboratore(2, "=Bianchi;Verdi", "Anna", "BNCNNA80A41H501X", false);
    contratto(10, 1, 1);
    contratto(20, 2, 2);
    contratto(11, 1, 2);
  }
  QStringList righe() {
    const std::optional<QString> percorso = exportAthenaRicevute(d.c.contesto(), p);
    if (!percorso) return {};
    EXPECT_EQ(QFileInfo(*percorso).fileName(), "exportAthenaRicevute_20gen2026-100005.csv");
    EXPECT_EQ(QFileInfo(*percorso).absolutePath(), QFileInfo(d.c.sessione.cartellaExport).absoluteFilePath());
    QStringList r = leggi(*percorso).split("\r\n");
    EXPECT_EQ(r.takeLast(), "");
    return r;
  }
};

TEST_F(Athena, RicevuteInOrdineConImportiPerFasciaEPagamento) {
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
  const QStringList r = righe();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0], "Cognome;Nome;CodiceFiscale;MeseRiferimento;AnnoRiferimento;DataRicevuta;CompensoLordo;"
                  "ImponibileFascia1;ritIRPEFFascia1;ritAddRegionaleFascia1;ritAddComunaleFascia1;ImponibileFascia2;"
                  "ritIRPEFFascia2;ritAddRegionaleFascia2;ritAddComunaleFascia2;RimborsiVari;RimborsiViaggio;"
                  "CompensoNetto;ModPagamento");
  EXPECT_EQ(r[1], "\"'=BIANCHI;VERDI\";Anna;BNCNNA80A41H501X;3;2025;10/04/2025;70,00;0,00;0,00;0,00;0,00;0,00;0,00;"
                  "0,00;0,00;0,00;0,00;70,00;contanti;")
      << "a name cannot split the line nor start a formula; no comune needed";
  EXPECT_EQ(r[2], "ROSSI;Mario;RSSMRA80A01H501X;3;2025;10/04/2025;50,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;"
                  "0,00;50,00;;");
  EXPECT_EQ(r[3], "ROSSI;Mario;RSSMRA80A01H501X;4;2025;10/04/2025;1.234,56;1.000,00;23,00;0,50;0,00;0,00;1,00;0,00;"
                  "0,07;10,00;0,00;1.220,00;bonifico;");
}

TEST_F(Athena, SenzaRicevuteSoloIntestazioneEStessoSecondoNonSovrascrive) {
  EXPECT_EQ(righe().size(), 1);
  const std::optional<QString> secondo = exportAthenaRicevute(d.c.contesto(), p);
  ASSERT_TRUE(secondo);
  EXPECT_EQ(QFileInfo(*secondo).fileName(), "exportAthenaRicevute_20gen2026-100005_2.csv");
}

}  // namespace
