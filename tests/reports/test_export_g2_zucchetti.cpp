// The G2 journal file: the records of a receipt, their fixed positions and
// widths, the numbering, the codes of the centre, the receipts selected.
#include <gtest/gtest.h>

#include "dati_export.h"
#include "export_g2_zucchetti.h"

using namespace brivanto;

namespace {

// Runs exportG2Zucchetti on a test database and reads the PNSEQ file back record by record. A test
// inserts the codes with codici(), the receipts with ricevuta() and the filters in p, then calls
// esegui(), which gives back the records without their line ends. campo() cuts a field out by its
// positions and pad() builds the blank-filled text to compare with it. The codes must be in the
// database before esegui(), because without them the export returns no path. The last test calls
// recordG2 directly on a receipt made by hand.
struct G2 : ::testing::Test, test::DatiExport {
  G2() {
    collaboratore(1, "Nicolò", "Mario", "NCLMRA80E02H501X", true, "CONTO01");
    contratto(10, 1, 1);
  }
  // CONTOLOR fills its eight positions exactly while CDC1 and IV fall short of theirs, so the
  // records show both a full field and a blank-filled one. An idCentro of -1 stores codes for all
  // centres.
  void codici(qint64 idCentro) {
    d.esegui("insert into G2Zucchetti (idCentro, causale, conto, cdc, iva, pagamento) values (?, 'CAU', 'CONTOLOR', "
             "'CDC1', 'IV', 'PAG')",
             {idCentro});
  }
  // An empty list means either no file or an empty one; a test that must tell them apart also
  // looks at the messages or at the folder.
  QStringList esegui() {
    const std::optional<QString> percorso = exportG2Zucchetti(d.c.contesto(), p);
    if (!percorso) return {};
    EXPECT_EQ(QFileInfo(*percorso).fileName(), "PNSEQ");
    const QString testo = leggi(*percorso);
    EXPECT_TRUE(testo.isEmpty() || testo.endsWith("\r\n"));
    QStringList righe = testo.split("\r\n");
    // The closing line end leaves an empty last piece: three records split into four. An empty
    // text still splits into one piece, so there is something to remove.
    righe.removeLast();
    return righe;
  }
  // Positions from 1, as the file's layout counts them.
  static QString campo(const QString& record, int da, int a) { return record.mid(da - 1, a - da + 1); }
  // A text longer than the width comes back whole, so an expected value that is too long fails the
  // comparison.
  static QString pad(const QString& testo, int larghezza) { return testo.leftJustified(larghezza, ' '); }
};

TEST_F(G2, SenzaRitenuteTreRecordDi418Caratteri) {
  codici(1);
  p.idCentro = 1;
  ricevuta([](test::RicevutaProva& r) {
    // Amounts are in cents: 123456 is written 1.234,56. The id and the number differ, so the
    // 000007 in the record can only come from the number.
    r.id = 5; r.dataPag = "2025-04-10"; r.numRic = 7; r.lordo = 123456; r.imponibile = 0; r.netto = 123456;
  });
  const QStringList r = esegui();
  ASSERT_EQ(r.size(), 3);
  for (const QString& record : r) EXPECT_EQ(record.size(), 418) << record.toStdString();
  // Eight digits of registration number, the date, the receipt's number twice on six digits, the
  // date again and the causale: 8 + 8 + 6 + 6 + 8 + 3 = 39.
  EXPECT_EQ(campo(r[0], 1, 39), "0000000120250410000007000007" "20250410CAU");
  EXPECT_EQ(campo(r[0], 40, 48), "FCONTOLOR");
  EXPECT_EQ(campo(r[0], 49, 79), pad("COMPENSO LORDO", 30) + "D");
  EXPECT_EQ(campo(r[0], 80, 99), "1.234,56" + QString(12, ' ')) << "the receipt's gross, not the contract's flag";
  // The gross goes on the account of the codes with F and D; net and IVA go on the collaborator's
  // own account with M and A.
  EXPECT_EQ(campo(r[1], 40, 79), "MCONTO01 " + pad("COMPENSO NETTO", 30) + "A");
  EXPECT_EQ(campo(r[1], 80, 99), pad("1.234,56", 20));
  EXPECT_EQ(campo(r[2], 40, 99), "MCONTO01 " + pad("IVA", 30) + "A" + pad("0", 20));
  EXPECT_EQ(campo(r[0], 100, 110), "CDC1    IV ");
  EXPECT_EQ(campo(r[0], 111, 150), pad("0,00", 20) + pad("0", 20));
  EXPECT_EQ(campo(r[0], 151, 181), "20250410" + QString(12, ' ') + "PAG20250410");
  // Names are put in capitals and the accented letter becomes a plain one with an apostrophe, so
  // six letters take seven positions.
  EXPECT_EQ(campo(r[0], 182, 211), pad("NICOLO'", 30));
  EXPECT_EQ(campo(r[0], 212, 241), pad("MARIO", 30));
  EXPECT_EQ(campo(r[0], 242, 308), pad("VIA ROMA 1", 30) + "00100" + pad("BORGO PROVA", 30) + "PV");
  EXPECT_EQ(campo(r[0], 309, 337), "NCLMRA80E02H501X" + QString(11, ' ') + "SN");
  EXPECT_EQ(campo(r[0], 338, 418), QString(81, ' '));
}

TEST_F(G2, RitenuteDelleDueFasceInUnRecordENumerazione) {
  codici(-1);
  ricevuta([](test::RicevutaProva& r) {
    // The two IRPEF amounts add up in one record, 1000 + 500 = 15,00, and the net is what remains:
    // 100000 - 1000 - 500 - 200 - 100 = 98200.
    r.id = 5; r.mese = 4; r.numRic = 1; r.lordo = 100000; r.irpef = 1000; r.irpef2 = 500; r.addreg = 200;
    r.addcom2 = 100; r.netto = 98200;
  });
  ricevuta([](test::RicevutaProva& r) { r.id = 6; r.mese = 3; r.numRic = 2; r.lordo = 5000; r.netto = 5000; });
  const QStringList r = esegui();
  // Three records for March, which has no withholdings, and six for April, which adds IRPEF and
  // the two surcharges.
  ASSERT_EQ(r.size(), 9);
  EXPECT_EQ(campo(r[0], 1, 8), "00000001") << "ordered by reference month: March first";
  EXPECT_EQ(campo(r[0], 17, 22), "000002");
  QStringList descrizioni, importi;
  for (int i = 3; i < 9; ++i) {
    EXPECT_EQ(campo(r[i], 1, 8), "00000002");
    descrizioni << campo(r[i], 49, 78).trimmed();
    importi << campo(r[i], 80, 99).trimmed();
  }
  EXPECT_EQ(descrizioni, QStringList({"COMPENSO LORDO", "IRPEF", "ADD. REGIONALE", "ADD. COMUNALE", "COMPENSO NETTO",
                                      "IVA"}));
  EXPECT_EQ(importi, QStringList({"1.000,00", "15,00", "2,00", "1,00", "982,00", "0"}));
}

// Codes of one centre serve its receipts; without a centre chosen, those
// of all centres (-1); without codes, no file.
TEST_F(G2, CodiciDelCentroODiTuttiICentri) {
  collaboratore(2, "Bianchi", "Anna", "BNCNNA80A41H501X");
  contratto(20, 2, 2);
  ricevuta([](test::RicevutaProva& r) { r.id = 5; r.lordo = 1000; r.netto = 1000; });
  ricevuta([](test::RicevutaProva& r) { r.id = 6; r.contratto = 20; r.numRic = 1; r.lordo = 2000; r.netto = 2000; });
  p.idCentro = 1;
  EXPECT_TRUE(esegui().isEmpty());
  EXPECT_EQ(messaggi(),
            QStringList{"Prima di poter utilizzare questa funzionalità è necessario inserire i dati contabili"});
  EXPECT_FALSE(QFile::exists(d.c.sessione.cartellaExport + "/G2-Zucchetti/PNSEQ"));

  codici(-1);
  p.idCentro = -1;
  EXPECT_EQ(esegui().size(), 6) << "both centres with the codes of all centres";
  // The folder is opened, not the file.
  EXPECT_EQ(d.c.azioni.eventi.last(),
            "apri " + QUrl::fromLocalFile(d.c.sessione.cartellaExport + "/G2-Zucchetti").toString());
}

// A collaborator without comune or province is exported all the same, with
// blanks in their places.
TEST_F(G2, CollaboratoreSenzaComuneEsportato) {
  codici(-1);
  collaboratore(2, "Verdi", "Luca", "VRDLCU80A01H501X", false);
  contratto(20, 2, 2);
  ricevuta([](test::RicevutaProva& r) { r.id = 6; r.contratto = 20; r.lordo = 2000; r.netto = 2000; });
  const QStringList r = esegui();
  ASSERT_EQ(r.size(), 3);
  // Thirty blanks for the comune and two for the province keep the later fields in position.
  EXPECT_EQ(campo(r[0], 277, 308), QString(32, ' '));
  EXPECT_EQ(campo(r[1], 41, 48), QString(8, ' ')) << "no G2 account: blanks";
}

TEST_F(G2, CognomeLungoTagliatoA30) {
  const CodiciG2 k{"C", "K", "", "", ""};
  RicevutaG2 r;
  r.cognome = QString(35, 'a');
  r.lordo = Money::daEuro(-5);
  const QStringList record = recordG2(r, k, 123456789);
  ASSERT_EQ(record.size(), 3);
  EXPECT_EQ(record[0].size(), 418);
  // Of a nine-digit number the last eight digits are kept, so the record does not grow.
  EXPECT_EQ(campo(record[0], 1, 8), "23456789");
  EXPECT_EQ(campo(record[0], 182, 211), QString(30, 'A'));
  EXPECT_EQ(campo(record[0], 80, 99), "-5,00               ");
}

}  // namespace
