/*
 * Runs stampaContratto over a table of contract families, types and qualifications, and checks
 * which model file is written, how often the choice callback is asked and what result comes back.
 * Each row gets its own DatiContratti, and its family, type and qualification are set before the
 * call. The name of the file found afterwards shows which model was chosen.
 */
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "impostazioni.h"
#include "scelta_contratto.h"

using namespace brivanto;

namespace {

// The model of each family for each type; the PTEV family asks every time
// and the others never.
TEST(SceltaContratto, IlModelloDellaFamigliaEDelTipo) {
  struct Caso {
    const char* famiglia;
    int tipo;
    SceltaContratto risposta;
    const char* file;  // nullptr: no document
    int domande;
    int qualifica = 0;
    // Read only when file is nullptr: the result expected when nothing is written.
    EsitoStampa senza = EsitoStampa::nessunDocumento;
  } casi[] = {
      {"", 1, SceltaContratto::orda, "contrB201611_000001.HTML", 0},
      {"", 2, SceltaContratto::orda, "contrA201611_000002.HTML", 0},
      {"qualcosa", 2, SceltaContratto::orda, "contrA201611_000002.HTML", 0},
      {"201611A", 1, SceltaContratto::orda, "contrB201611A_CLUB_000001.HTML", 0},
      {"201611A", 2, SceltaContratto::rettificato, "contrA201611A_CLUB_000002.HTML", 0},
      {"PTEV", 1, SceltaContratto::orda, "contrB201611A_CLUB_000001.HTML", 1},
      {"ptev", 1, SceltaContratto::rettificato, "contrB201402_PTEV_000001.HTML", 1},
      {"PTEV", 2, SceltaContratto::orda, "contrA201611A_CLUB_000002.HTML", 1},
      {"PTEV", 2, SceltaContratto::rettificato, "contrA201404_PTEV_000002.HTML", 1},
      {"PTEV", 3, SceltaContratto::orda, nullptr, 0},
      {"", 3, SceltaContratto::orda, nullptr, 0},
      {"QRU", 1, SceltaContratto::orda, "contrB201808QRU_CLUB_000001.HTML", 0},
      {"QRU", 2, SceltaContratto::orda, "contrA201808QRU_CLUB_000002.HTML", 0},
      {"QX", 2, SceltaContratto::orda, "contrA201910QX_CLUB_000002.HTML", 0, 5},
      {"QX", 1, SceltaContratto::orda, "contrI201910qx_CLUB_000001.HTML", 0, 1},
      {"QX", 1, SceltaContratto::orda, "contrC201910qx_CLUB_000001.HTML", 0, 3},
      {"QX", 1, SceltaContratto::orda, nullptr, 0, 2, EsitoStampa::senzaModello},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(std::string(caso.famiglia) + " " + std::to_string(caso.tipo));
    // A new fixture for each row, so documents and messages of earlier rows cannot enter the
    // counts below.
    test::DatiContratti d;
    d.dati.c.impostazioni.opzFamigliaContratti = QLatin1String(caso.famiglia);
    // Type 2 starts from the administrative context and the others from the sports one; the type
    // is then overwritten, so type 3 runs on sports data.
    ContestoDocumento x = caso.tipo == 2 ? d.amministrativo() : d.sportivo();
    x.tipoContratto = caso.tipo;
    x.idQualifica = caso.qualifica;
    int domande = 0;
    // The callback counts its calls: a PTEV row of type 1 or 2 must ask once, and a type 3 row
    // must end without asking.
    const EsitoStampa esito = stampaContratto(d.c(), x, QStringLiteral(".HTML"), nullptr, [&] {
      ++domande;
      return caso.risposta;
    });
    EXPECT_EQ(domande, caso.domande);
    EXPECT_EQ(esito, caso.file ? EsitoStampa::scritto : caso.senza);
    EXPECT_EQ(d.documenti(), caso.file ? QStringList{QLatin1String(caso.file)} : QStringList());
    // A sports contract the qx family has no model for is said, not skipped in silence.
    EXPECT_EQ(d.dati.c.interazione.voci.size(), caso.senza == EsitoStampa::senzaModello ? 1 : 0);
  }
}

}  // namespace
