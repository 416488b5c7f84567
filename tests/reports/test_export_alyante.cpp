// The Alyante export: the head and amount records of each receipt, one
// master-data record per collaborator, one stamp for the two files.
#include <gtest/gtest.h>

#include "dati_export.h"
#include "export_alyante.h"

using namespace brivanto;

namespace {

// Two collaborators with one contract each, in different centres. The second, added with false,
// has no town, so her master-data line leaves town and province empty.
struct Alyante : ::testing::Test, test::DatiExport {
  Alyante() {
    collaboratore(2, "Rossi", "Mario", "rssmra80a01h501x");
    collaboratore(1, "Bianchi", "Anna", "BNCNNA80A41H501X", false);
    contratto(10, 2, 1);
    contratto(20, 1, 2);
  }
};

TEST_F(Alyante, RecordDelleRicevuteEAnagrafiche) {
  // Amounts are in cents, and the two IRPEF fields are exported as one sum: 10000 + 2000 gives
  // "120,00".
  ricevuta([](test::RicevutaProva& r) {
    r.id = 7; r.contratto = 10; r.numRic = 1; r.lordo = 123450; r.irpef = 10000; r.irpef2 = 2000; r.netto = 111450;
  });
  // Rimborso and viaggio also merge: 100 + 50 gives "1,50". The receipt number is higher than that
  // of receipt 7, yet this one is written first.
  ricevuta([](test::RicevutaProva& r) {
    r.id = 5; r.contratto = 10; r.numRic = 2; r.lordo = 1000; r.irpef2 = 3000; r.addreg = 1; r.addcom2 = 2;
    r.rimborso = 100; r.viaggio = 50;
  });
  ricevuta([](test::RicevutaProva& r) { r.id = 6; r.contratto = 20; r.numRic = 1; r.lordo = 2000; });
  const std::optional<QStringList> file = exportAlyante(d.c.contesto(), p);
  ASSERT_TRUE(file);
  EXPECT_EQ(QFileInfo(file->at(0)).fileName(), "exportAlyanteRicevute_20gen2026-100005.txt");
  EXPECT_EQ(QFileInfo(file->at(1)).fileName(), "exportAlyanteAnagrafiche_20gen2026-100005.txt");
  // Receipts are grouped by collaborator whatever the order of insertion, and an amount of zero
  // gets no "R" record. The tax code is put in upper case here, while the master data keep it as
  // stored.
  EXPECT_EQ(leggi(file->at(0)),
            "T;1;BNCNNA80A41H501X;6;10/04/2025;IT60X0542811101000000123456\r\n"
            "R;LORDO;20,00;3;2025\r\n"
            "T;2;RSSMRA80A01H501X;5;10/04/2025;IT60X0542811101000000123456\r\n"
            "R;LORDO;10,00;3;2025\r\nR;IRPEF;30,00;3;2025\r\nR;ADREG;0,01;3;2025\r\nR;ADCOM;0,02;3;2025\r\n"
            "R;RIMBO;1,50;3;2025\r\n"
            "T;2;RSSMRA80A01H501X;7;10/04/2025;IT60X0542811101000000123456\r\n"
            "R;LORDO;1.234,50;3;2025\r\nR;IRPEF;120,00;3;2025\r\n");
  // Two receipts of the same collaborator still give one line.
  EXPECT_EQ(leggi(file->at(1)),
            "1;Bianchi;Anna;02/05/1980;Roma;BNCNNA80A41H501X;Via Roma 1;;00100;\r\n"
            "2;Rossi;Mario;02/05/1980;Roma;rssmra80a01h501x;Via Roma 1;Borgo Prova;00100;PV\r\n");
  // The last action opens the folder, not either of the files.
  EXPECT_EQ(d.c.azioni.eventi.last(), "apri " + QUrl::fromLocalFile(d.c.sessione.cartellaExport + "/").toString());
}

// No receipt: a message and no file at all.
TEST_F(Alyante, NessunaRicevutaNienteScritto) {
  // Chooses a folder other than the default; both must stay empty when there is nothing to export.
  p.esportaCSV = true;
  p.cartellaCSV = d.cartella.filePath("scelta") + "/";
  QDir().mkpath(p.cartellaCSV);
  EXPECT_FALSE(exportAlyante(d.c.contesto(), p));
  EXPECT_EQ(messaggi(), QStringList{"Non è presente alcuna ricevuta per i criteri selezionali!"});
  EXPECT_TRUE(QDir(p.cartellaCSV).isEmpty());
  EXPECT_TRUE(QDir(d.c.sessione.cartellaExport).isEmpty());

  // The same parameters with one receipt do write, which shows that the empty result came from the
  // missing receipts and not from the folder.
  ricevuta([](test::RicevutaProva& r) { r.id = 6; r.contratto = 20; r.numRic = 1; r.lordo = 2000; });
  const std::optional<QStringList> file = exportAlyante(d.c.contesto(), p);
  ASSERT_TRUE(file);
  EXPECT_EQ(QFileInfo(file->at(1)).absolutePath(), QFileInfo(p.cartellaCSV).absolutePath()) << "the chosen folder";
}

}  // namespace
