// What the PDF receipt prints besides the stored texts: the payment mode,
// the list of services and the files' names.
#include <gtest/gtest.h>

#include "pagina_ricevuta_pdf.h"
#include "stampa_ricevute_pdf.h"

using namespace brivanto;

// The bank details are printed only when three things hold together: the code is "B", conIBAN is
// true and the IBAN is not blank once trimmed. The holder is trimmed and put in capitals, and a
// null one drops "intestato a" as well. An empty code leaves just the heading and its closing
// blank.
TEST(PaginaRicevutaPDF, TestoDelPagamento) {
  const QString iban = QStringLiteral("IT60X0542811101000000123456");
  const struct {
    const char* pagamento;
    QString iban, intestatario;
    bool conIBAN;
    const char* atteso;
  } casi[] = {
      // Two blanks before the bracket: "Bonifico " then " (".
      {"B", u' ' + iban + u' ', QStringLiteral(" Mario Rossi "), true,
       "Modalità di pagamento preferita: Bonifico  (IT60X0542811101000000123456 intestato a MARIO ROSSI) "},
      {"B", iban, QString(), true, "Modalità di pagamento preferita: Bonifico  (IT60X0542811101000000123456) "},
      {"B", iban, QStringLiteral("Mario Rossi"), false, "Modalità di pagamento preferita: Bonifico "},
      {"B", QStringLiteral("  "), QStringLiteral("Mario Rossi"), true, "Modalità di pagamento preferita: Bonifico "},
      {"A", iban, QString(), true, "Modalità di pagamento preferita: Assegno "},
      {"C", iban, QString(), true, "Modalità di pagamento preferita: Contanti "},
      {"", iban, QString(), true, "Modalità di pagamento preferita: "},
  };
  // The expected texts hold "à", so they must be read as UTF-8; read as Latin-1 that letter would
  // become two characters and every row would fail. The codes are plain ASCII.
  for (const auto& c : casi)
    EXPECT_EQ(testoPagamentoPDF(QString::fromLatin1(c.pagamento), c.iban, c.intestatario, c.conIBAN),
              QString::fromUtf8(c.atteso))
        << c.pagamento;
}

TEST(PaginaRicevutaPDF, ElencoDellePrestazioni) {
  const struct {
    const char* testo;
    const char* titolo;
    // The items come back as plain text, with tags removed and entities decoded: "Tennis &amp;
    // Padel" is expected as "Tennis & Padel".
    QStringList voci;
  } casi[] = {
      // As the store writes it: items without a list around them.
      {"<li>Nuoto: 150,00 € (15,00 € x 10)</li><li>Tennis &amp; Padel: 20,00 € (10,00 € x 2)</li>"
       "<li>Istruttore: 5,00 € (5,00 € x 1)</li>",
       "DETTAGLIO DELLE PRESTAZIONI",
       {"Nuoto: 150,00 € (15,00 € x 10)", "Tennis & Padel: 20,00 € (10,00 € x 2)", "Istruttore: 5,00 € (5,00 € x 1)"}},
      // A list of its own, with its title.
      {"<b><u>PRESTAZIONI DI MARZO</u></b><ul><li>Corso base</li><li>Gara</li></ul>", "PRESTAZIONI DI MARZO",
       {"Corso base", "Gara"}},
      {"<li>Una sola</li>\r\n", "DETTAGLIO DELLE PRESTAZIONI", {"Una sola"}},
      {"testo senza voci", "DETTAGLIO DELLE PRESTAZIONI", {}},
  };
  for (const auto& c : casi) {
    const ElencoPrestazioni e = elencoPrestazioni(QString::fromUtf8(c.testo));
    // Without a title before the list the fixed heading is used, even when there are no items at
    // all.
    EXPECT_EQ(e.titolo, QString::fromUtf8(c.titolo)) << c.testo;
    EXPECT_EQ(e.voci, c.voci) << c.testo;
  }
}

TEST(PaginaRicevutaPDF, NomiDeiFile) {
  // The month is padded to two digits, so 3 becomes "03".
  EXPECT_EQ(nomeFileMesePDF(2025, 3), "2025-03-COMPENSI.PDF");
  EXPECT_EQ(nomeFileMesePDF(2025, 12), "2025-12-COMPENSI.PDF");
  EXPECT_EQ(nomeFileRicevutaPDF(2025, 3, "RSSMRA80A01H501U", 77), "2025/03/2025-03-RSSMRA80A01H501U-ID77.PDF");
  // Dots and slashes are dropped from the code, so "../../etc/x" leaves "etcx".
  EXPECT_EQ(nomeFileRicevutaPDF(2025, 3, "../../etc/x", 77), "2025/03/2025-03-etcx-ID77.PDF")
      << "a stored tax code never leads the path out of the folder";
}
