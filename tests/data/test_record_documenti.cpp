// The shared rows read into typed fields, on either engine.
#include <gtest/gtest.h>

#include "query_slot.h"
#include "record_documenti.h"
#include "registri.h"
#include "risultato_sql.h"
#include "schema.h"

using namespace brivanto;

namespace {

struct RecordProva : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  test::DatabaseDiProva p;
};

}  // namespace

TEST_F(RecordProva, RicevutaLettaConIValoriTipizzati) {
  p.esegui("insert into ricevute (id, idDip, idContratto, nominativo, dataPag, netto, totRimborsoViaggio, meseRif, "
           "annoRif, periodoRif, pagamento, idContiC, idBonificoSEPA) values (7, 3, 4, 'Rossi Mario', '2026-11-30', "
           "1234500, 255000, 'Novembre', 2026, '', 'B', 2, 'Sepa1-20261201')");
  p.esegui("insert into ricevute (id, idDip, nominativo) values (8, 3, 'Rossi Mario')");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  ASSERT_TRUE(q.esegui(QStringLiteral("select * from ricevute order by id")));
  const Ricevuta r = leggiRicevuta(q.rs());
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.idDip, 3);
  EXPECT_EQ(r.idContratto, 4);
  EXPECT_EQ(r.dataPag, QDate(2026, 11, 30));
  EXPECT_EQ(r.netto, Money::daCentesimi(12345));
  EXPECT_EQ(r.daPagare(), Money::daCentesimi(14895));  // net and travel refund
  EXPECT_EQ(r.testoAnnoRif(), "2026");
  EXPECT_EQ(r.idContiC, 2);
  EXPECT_EQ(r.idBonificoSEPA, "Sepa1-20261201");
  q.rs().avanti();
  const Ricevuta vuota = leggiRicevuta(q.rs());
  EXPECT_FALSE(vuota.annoRif);
  EXPECT_EQ(vuota.testoAnnoRif(), "");  // printed as the empty column was
  EXPECT_EQ(vuota.daPagare(), Money());
}

TEST_F(RecordProva, CollaboratoriPerIdColComuneEIlCodiceNormalizzato) {
  p.esegui("insert into cities (id, nome) values (990001, 'Comune di prova')");
  p.esegui("insert into dipendenti (id, cognome, nome, codFiscale, iban, intestatarioIBAN, IDcomune) values "
           "(3, 'Rossi', 'Mario', ' rssmra80a01h501u', 'IT60X0542811101000000123456', 'Anna Rossi', 990001), "
           "(4, 'Verdi', 'Luca', '', '', '', 0), (5, 'Bianchi', 'Ugo', '', '', '', 0)");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  const auto k = leggiCollaboratori(q, {3, 4, 99});
  ASSERT_TRUE(k);
  ASSERT_EQ(k->size(), 2);
  const Collaboratore rossi = k->value(3);
  EXPECT_EQ(rossi.cognome, "Rossi");
  EXPECT_EQ(rossi.codiceFiscale.testo(), "RSSMRA80A01H501U");
  EXPECT_EQ(rossi.iban, "IT60X0542811101000000123456");
  EXPECT_EQ(rossi.intestatarioIBAN, "Anna Rossi");
  EXPECT_EQ(rossi.comune, "Comune di prova");
  EXPECT_EQ(k->value(4).comune, "");
  EXPECT_TRUE(leggiCollaboratori(q, {})->isEmpty());
}
