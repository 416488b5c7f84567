/*
 * Checks the search for receipts paid in 2018 for 2017 work that pass the old threshold of 7,500
 * euro with no taxable amount. Each test starts from a fixture holding one such case, runs
 * verificaRicevute2018 on its context and looks at three results: the returned flag, the messages
 * recorded in place of a user, and the files in the reports folder. An anomaly shows in all three,
 * its absence in none.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "sessione.h"
#include "verifica_ricevute_2018.h"

using namespace brivanto;

namespace {

// Collaborator 1 earned 8000 euro for 2017 work: 6000 paid in 2017, then
// receipt 12 of 2000 paid on 10/03/2018.
struct Verifica2018 : test::DatiRicevute {
  Verifica2018() {
    c.sessione.cartellaReports = cartella.filePath("Reports");
    QDir().mkpath(c.sessione.cartellaReports);
    ricevuta(10, "2017-11-10", 60000000, 60000000, 0);
    ricevuta(12, "2018-03-10", 20000000, 0, 0);
  }
  // Amounts are in ten-thousandths of a euro: 60000000 is 6,000 euro. The work always belongs to
  // December 2017, so dataPag alone sets the year of payment.
  void ricevuta(int id, const char* dataPag, qint64 lordo, qint64 imponibile, int deleted) {
    esegui("insert into ricevute (id, idDip, idContratto, descrContratto, annoRif, meseRif, dataPag, totCompenso, "
           "imponibile, extra, deleted) values (?, 1, 1, 'Istruttore <nuoto>', 2017, 'Dicembre', ?, ?, ?, 0, ?)",
           {id, dataPag, lordo, imponibile, deleted});
  }
  QStringList rapporti() { return QDir(c.sessione.cartellaReports).entryList(QDir::Files); }
};

}  // namespace

TEST(Verifica2018, LaRicevutaCheSuperaLaVecchiaSogliaSenzaImponibile) {
  Verifica2018 v;
  auto& c = v.c;
  const auto rapporti = [&v] { return v.rapporti(); };
  // The question is declined, yet the check still returns true and the report stays in the folder.
  c.interazione.risposte = {false};
  EXPECT_TRUE(verificaRicevute2018(v.contesto()));
  // ASSERT, because first() below needs a list that is not empty.
  ASSERT_EQ(rapporti().size(), 1);
  EXPECT_TRUE(rapporti().first().startsWith("repAnomaliaRicevute2018_14dic2026-"));
  QFile f(QDir(c.sessione.cartellaReports).filePath(rapporti().first()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(f.readAll());
  // One data row: receipt 10, paid in 2017, is not reported.
  EXPECT_EQ(html.count("<tr><td>"), 1);
  EXPECT_TRUE(html.contains("<tr><td>D'ANGELO Anna</td>"));
  EXPECT_TRUE(html.contains("</td><td>#1 Istruttore &lt;nuoto&gt;</td><td>Dicembre 2017</td><td>10/03/2018</td>"
                            "<td>2.000,00</td><td><font color=#FF0000>0,00</font></td></tr>"))
      << html.toStdString();
  ASSERT_EQ(c.interazione.voci.size(), 3);
  EXPECT_TRUE(c.interazione.voci[0].testo.startsWith(
      "E' stata riscontrata un'anomalia nelle ricevute emesse nel 2018 per i seguenti collaboratori:\r\n\r\n"
      "D'ANGELO Anna"))
      << "the apostrophe the stored backtick stands for";
  EXPECT_TRUE(c.interazione.voci[1].domanda);
  EXPECT_TRUE(c.interazione.voci[2].testo.contains("LAMPADINA ROSSA"));
}

TEST(Verifica2018, NessunaAnomaliaNessunMessaggioNessunFile) {
  struct Caso {
    const char* perche;
    std::function<void(Verifica2018&)> prepara;
  };
  // Each case undoes one condition. The first taxes exactly the excess, 8,000 - 7,500 = 500; the
  // second adds up to 5,500 + 2,000 = 7,500, which reaches the threshold without passing it; in
  // the third 6,000 + 4,000 passed it before 2018.
  const Caso casi[] = {
      {"imponibile di 500", [](Verifica2018& v) { v.esegui("update ricevute set imponibile = 5000000 where id = 12"); }},
      {"2017 sotto la soglia", [](Verifica2018& v) { v.esegui("update ricevute set totCompenso = 55000000 where id = 10"); }},
      {"già 10000 pagati nel 2017",
       [](Verifica2018& v) { v.ricevuta(11, "2017-12-10", 40000000, 40000000, 0); }},
      {"la ricevuta del 2018 annullata", [](Verifica2018& v) { v.esegui("update ricevute set deleted = 1 where id = 12"); }},
  };
  for (const Caso& caso : casi) {
    // A new fixture for each case, so that the changes do not add up.
    Verifica2018 v;
    caso.prepara(v);
    EXPECT_FALSE(verificaRicevute2018(v.contesto())) << caso.perche;
    EXPECT_TRUE(v.c.interazione.voci.isEmpty()) << caso.perche;
    EXPECT_TRUE(v.rapporti().isEmpty()) << caso.perche;
  }
}
