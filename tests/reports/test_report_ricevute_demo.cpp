// The receipt reports over the demo year: every page opens with whole
// tables, and the reports agree with one another and with their ";" file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "cp1252.h"
#include "dati_demo.h"
#include "report_analitico.h"
#include "report_comparativo.h"
#include "report_dettagliato.h"
#include "report_ritenute_fiscali.h"

using namespace brivanto;

namespace {

// The folder and the database are built anew for each test, as the fixture is constructed once per
// TEST_F.
struct ReportDemo : ::testing::Test {
  ReportDemo() {
    // The order matters: the demo data creates the database file that the next line opens, and
    // checkDIR works on the session once both exist.
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
    p.titolo = "Demo";
    // Month 0 means the whole year. With the clock at December 2026, 2025 is a complete past year.
    p.anno = 2025;
    p.mese = 0;
  }
  // The page, checked whole: every table and row closed, the end of the
  // page last.
  static QString intera(const std::optional<QString>& percorso) {
    // ADD_FAILURE is used because the ASSERT macros return without a value and can't stand in a
    // function that returns a QString. The caller gets an empty page and its own checks go on.
    if (!percorso) {
      ADD_FAILURE() << "no file";
      return {};
    }
    QFile f(*percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pagina = daCp1252(f.readAll());
    // The opening tags are counted without their closing bracket, so that tags with attributes
    // count too.
    EXPECT_EQ(pagina.count("<table"), pagina.count("</table>")) << percorso->toStdString();
    EXPECT_EQ(pagina.count("<tr"), pagina.count("</tr>")) << percorso->toStdString();
    EXPECT_TRUE(pagina.endsWith("</body></html>\r\n")) << percorso->toStdString();
    return pagina;
  }
  // The amount of the first cell after `etichetta`.
  static QString dopo(const QString& pagina, const QString& etichetta, const QString& apertura) {
    // Two searches: first the label, then the first opening at or after it. The text runs up to
    // the next tag. A label that isn't on the page gives an empty string.
    const qsizetype da = pagina.indexOf(etichetta);
    if (da < 0) return {};
    const qsizetype inizio = pagina.indexOf(apertura, da) + apertura.size();
    return pagina.mid(inizio, pagina.indexOf("<", inizio) - inizio);
  }

  // Declared before the context, which takes its path: members are built in this order and
  // destroyed in reverse, so the folder outlives the open database.
  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
  ParametriReport p;
};

}  // namespace

TEST_F(ReportDemo, OgniReportSiApreConTabelleIntereEITotaliConcordano) {
  const QString analitico = intera(reportAnalitico(c.contesto(), p, true));
  const QString dettagliato = intera(reportDettagliato(c.contesto(), p, false));
  const QString comparativo = intera(reportComparativo(c.contesto(), p));
  const QString lordo = dopo(analitico, "TOTALE COMPLESSIVO", "<th align=right><br><b>");
  ASSERT_FALSE(lordo.isEmpty());
  EXPECT_NE(lordo, "0,00") << "the demo year has receipts";
  EXPECT_GT(analitico.count("<tr><td align=left>"), 10);
  EXPECT_EQ(dopo(dettagliato, "TOTALE COMPLESSIVO", "<th align=right><br><b>"), lordo);
  // Only the presence of a total is checked here, not its amount.
  EXPECT_EQ(dopo(comparativo, "<font color='#FFFFFF'>TOTALE</font></b></td>\r\n", "<font color='#FFFFFF'>").isEmpty(),
            false);

  // The lowest centre id is taken, or 1 if the query fails. The filter stays set for the CSV run
  // below, so the page and the file cover the same centre.
  p.idCentro = c.db.strSQL.esegui("select min(id) as id from centriSportivi") ? c.db.strSQL.rs().intero("id") : 1;
  const QString ritenute = intera(reportRitenuteFiscali(c.contesto(), p));
  const QString centro = intera(reportAnalitico(c.contesto(), p, false));
  // Label and opening are the same string: the search for the opening starts at the label itself,
  // so the result is the text right after the word, as in "216,00 €".
  const QString irpef = dopo(ritenute, "TOTALE ", "TOTALE ");
  EXPECT_NE(irpef, "0,00 €");
  // The combined IRPEF of the centre's collaborators is the F24's 1040.
  const qsizetype complessivo = centro.indexOf("TOTALE COMPLESSIVO");
  // The piece before the first cell is element 0, so the amounts start at 1: the gross is celle[1]
  // and the IRPEF, third amount of the row, is celle[3].
  const QStringList celle = centro.mid(complessivo).split("<th align=right><br><b>");
  ASSERT_GE(celle.size(), 4);
  // The receipts page prints bare amounts, so the euro sign is added before comparing.
  EXPECT_EQ(celle[3].section('<', 0, 0) + " €", irpef.section(' ', 0, 1).remove("</b>"));

  p.esportaCSV = true;
  p.cartellaCSV = cartella.filePath("csv") + "/";
  QDir().mkpath(p.cartellaCSV);
  const std::optional<QString> csv = reportAnalitico(c.contesto(), p, false);
  ASSERT_TRUE(csv);
  QFile f(*csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList linee = daCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  Money somma;
  // The first line holds the headings and is skipped. The gross is the third field, index 2; a
  // field that can't be read as money adds zero, and the total would then differ from the page's.
  for (const QString& linea : linee.mid(1)) somma += Money::leggi(linea.split(';').value(2)).value_or(Money());
  EXPECT_EQ(somma.formato(), dopo(centro, "TOTALE COMPLESSIVO", "<th align=right><br><b>"))
      << "the file reads back with the page's gross";
}
