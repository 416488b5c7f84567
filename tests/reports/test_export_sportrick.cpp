// The services paid by the receipts for SportRick: the services read from
// the receipts' detail, whatever the activities are called.
#include <gtest/gtest.h>

#include "dati_export.h"
#include "export_sportrick.h"

using namespace brivanto;

namespace {

// Runs exportSportRick on a test database and checks the semicolon-separated file, which has one
// line for each service in the receipts' HTML detail. Each receipt carries its detail in
// sportRick, as li items; apertura is the heading and style that may precede them, with colons and
// semicolons of its own that must not pass for a service. righe() exports and returns the lines,
// header included, while ServiziSportRick gives single items to campiServizio with no database.
const QString apertura = QStringLiteral(
    "<b><u>DETTAGLIO DELLE PRESTAZIONI</u></b><style>ul {width: float;list-style-position: inside;column-count: "
    "2;}</style><ul>");

struct SportRick : ::testing::Test, test::DatiExport {
  SportRick() {
    collaboratore(1, "Rossi", "Mario", "RSSMRA80A01H501X");
    collaboratore(2, "Bianchi", "Anna", "BNCNNA80A41H501X");
    contratto(10, 1, 1);
    contratto(20, 2, 1);
    p.idCentro = 1;
  }
  QStringList righe() {
    const std::optional<QString> percorso = exportSportRick(d.c.contesto(), p);
    if (!percorso) return {};
    EXPECT_EQ(QFileInfo(*percorso).fileName(), "repExportSportRick_20gen2026-100005.csv");
    QStringList r = leggi(*percorso).split("\r\n");
    // The piece after the last line end must be empty; taking it off leaves only the header and
    // the services.
    EXPECT_EQ(r.takeLast(), "");
    return r;
  }
};

TEST_F(SportRick, UnaRigaPerServizioInOrdine) {
  ricevuta([](test::RicevutaProva& r) {
    r.id = 1; r.contratto = 10; r.mese = 3; r.dataPag = "2025-04-10"; r.numRic = 1; r.lordo = 18000;
    r.sportRick = apertura + "<li>Nuoto: 120,00 € (0,50 € x 240 minuti)</li><li>Danza: 60,00 € </li></ul>";
  });
  ricevuta([](test::RicevutaProva& r) {
    r.id = 2; r.contratto = 20; r.mese = 3; r.numRic = 1; r.lordo = 1000;
    r.sportRick = "<li>Corso &gt; base: 10,00 € (5,00 € x 2)</li>";
  });
  // This receipt sets no detail and adds no line: the header, two services and one make the four
  // expected.
  ricevuta([](test::RicevutaProva& r) { r.id = 3; r.contratto = 20; r.mese = 4; r.numRic = 2; r.lordo = 1000; });
  const QStringList r = righe();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0], "Collaboratore;data pagamento;anno competenza;mese competenza;attività;totale;importo unitario; "
                  "quantità;unità di misura");
  // Bianchi comes first though inserted second, and the escaped mark in the name is decoded.
  EXPECT_EQ(r[1], "Bianchi Anna;10/04/2025;2025;Marzo;Corso > base;10,00;5,00;2;");
  EXPECT_EQ(r[2], "Rossi Mario;10/04/2025;2025;Marzo;Nuoto;120,00;0,50;240;minuti");
  // With no bracket after the amount, the line stops at an empty unit price.
  EXPECT_EQ(r[3], "Rossi Mario;10/04/2025;2025;Marzo;Danza;60,00;");
}

// Names holding the very marks the detail is written with.
TEST(ServiziSportRick, NomiConSeparatori) {
  // The name runs up to the last colon before the amount, so its own colon, semicolon and euro
  // sign stay in it.
  EXPECT_EQ(campiServizio("Corso: avanzato; 5 € extra > 2: 30,00 € (1,50 € x 20 turni)"),
            QStringList({"Corso: avanzato; 5 € extra > 2", "30,00", "1,50", "20", "turni"}));
  // The apostrophe put before a leading minus keeps a spreadsheet from reading the name as a
  // formula.
  EXPECT_EQ(campiServizio("-Corso: 1.030,00 € "), QStringList({"'-Corso", "1.030,00", ""}));
  EXPECT_EQ(campiServizio("senza importo"), QStringList({"senza importo", "", ""}));
}

TEST_F(SportRick, NessunaRicevutaUnMessaggioENessunFile) {
  EXPECT_TRUE(righe().isEmpty());
  EXPECT_EQ(messaggi(), QStringList{"Non è presente alcuna ricevuta per i criteri selezionali!"});
  EXPECT_TRUE(QDir(d.c.sessione.cartellaExport).isEmpty());
}

// A cost centre keeps each receipt once, however many lines carry it.
TEST_F(SportRick, CentroDiCostoUnaVoltaPerRicevuta) {
  // Contract 10 has two equal lines on cost centre 4, so a plain join would list its receipt
  // twice.
  d.esegui("insert into qualContr (idContratto, idCcosti, deleted) values (10, 4, 0), (10, 4, 0), (20, 5, 0)");
  ricevuta([](test::RicevutaProva& r) {
    r.id = 1; r.contratto = 10; r.numRic = 1; r.sportRick = "<li>Nuoto: 1,00 € </li>";
  });
  ricevuta([](test::RicevutaProva& r) {
    r.id = 2; r.contratto = 20; r.numRic = 1; r.sportRick = "<li>Danza: 2,00 € </li>";
  });
  p.idCcosti = 4;
  const QStringList r = righe();
  ASSERT_EQ(r.size(), 2);
  EXPECT_TRUE(r[1].startsWith("Rossi Mario;"));
}

}  // namespace
