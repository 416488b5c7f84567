// The reports of cost centres, budget, register, balance, payslips,
// attendance and months on the demo archive: each writes its file and
// tells the user nothing.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "dati_demo.h"
#include "report_anagrafico.h"
#include "report_bilancio.h"
#include "report_buste_paga.h"
#include "report_centri_costo.h"
#include "report_centri_costo_ricevute.h"
#include "report_costi_presenze.h"
#include "report_mensile.h"
#include "report_prev_budget.h"
#include "report_sintetico_mese.h"

using namespace brivanto;

// Builds a demo archive in a temporary folder, opens it, and runs every report of the table with
// one shared context and one set of parameters, so a report that leaves the archive or the session
// in a bad state shows up in those after it.
TEST(ReportGestioneDemo, OgniReportScriveIlSuoFileSenzaMessaggi) {
  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
  ASSERT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
  ASSERT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
  // Centre, year and month of the latest receipt that is not deleted and whose contract is not
  // deleted, so the chosen period surely holds data whatever the generator made. The query joins
  // them in one text: "2|2026|11" would split into centre 2, year 2026, month 11. The check on
  // three parts stops the test before the indexes below are used.
  const QStringList ultimo =
      test::elenco(c.db.connessione(),
                   "select contratti.idCentro || '|' || ricevute.annoRif || '|' || ricevute.NumMeseRif from ricevute, "
                   "contratti where ricevute.idContratto = contratti.id and ricevute.deleted = 0 and "
                   "contratti.deleted = 0 order by ricevute.annoRif desc, ricevute.NumMeseRif desc limit 1")
          .split('|');
  ASSERT_EQ(ultimo.size(), 3);
  ParametriReport p;
  p.titolo = "Demo";
  p.idCentro = ultimo[0].toLongLong();
  p.centro = "Centro";
  p.anno = ultimo[1].toInt();
  p.mese = ultimo[2].toInt();
  const Contesto x = c.contesto();
  using Report = std::optional<QString> (*)(const Contesto&, const ParametriReport&);
  // The functions share one signature, so a single loop can call them; the name beside each serves
  // only the failure messages.
  const std::pair<const char*, Report> reports[] = {
      {"centri di costo", reportCentriCosto},     {"centri di costo per ricevuta", reportCentriCostoOld},
      {"sintetico del mese", reportSinteticoMese}, {"previsione di budget", reportPrevBudget},
      {"anagrafico", reportAnagrafico},           {"bilancio", reportBilancio},
      {"bilancio CSV", reportBilancioCSV},        {"buste paga", reportBustePaga},
      {"costi e presenze", reportCostiPresenze},  {"costi e presenze CSV", reportCostiPresenzeCSV},
      {"mensile per centro di costo", reportMensileCDC}, {"mensile per disciplina", reportMensileDiscipline}};
  for (const auto& [nome, report] : reports) {
    const std::optional<QString> percorso = report(x, p);
    // The path is tested first: a report that returned none fails here without its file size being
    // asked.
    EXPECT_TRUE(percorso && QFileInfo(*percorso).size() > 0) << nome;
    EXPECT_TRUE(c.interazione.voci.isEmpty()) << nome << ": " << c.interazione.voci.value(0).testo.toStdString();
    // Emptied on each round, or one report's message would be charged to all those after it.
    c.interazione.voci.clear();
  }
}
