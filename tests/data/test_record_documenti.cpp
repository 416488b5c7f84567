// The shared rows read into typed fields, on either engine.
#include <gtest/gtest.h>

#include "query_slot.h"
#include "record_documenti.h"
#include "registri.h"
#include "risultato_sql.h"
#include "schema.h"

using namespace brivanto;

namespace {

// gtest builds a new fixture, and with it a new DatabaseDiProva, for each test. A failed ASSERT in
// SetUp keeps the test body from running, so no test goes on without its tables.
struct RecordProva : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  test::DatabaseDiProva p{"3.00.000"};
};

}  // namespace

TEST_F(RecordProva, RicevutaLettaConIValoriTipizzati) {
  p.esegui("insert into ricevute (id, idDip, idContratto, nominativo, dataPag, netto, totRimborsoViaggio, meseRif, "
           "annoRif, periodoRif, pagamento, idContiC, idBonificoSEPA) values (7, 3, 4, 'Rossi Mario', '2026-11-30', "
           "1234500, 255000, 'Novembre', 2026, '', 'B', 2, 'Sepa1-20261201')");
  // Only three columns are given, so the row shows how unset ones are read: a year without a value
  // and amounts of zero.
  p.esegui("insert into ricevute (id, idDip, nominativo) values (8, 3, 'Rossi Mario')");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  // The order matters: the checks below take receipt 7 first and reach 8 with a single avanti.
  ASSERT_TRUE(q.esegui(QStringLiteral("select * from ricevute order by id")));
  const Ricevuta r = leggiRicevuta(q.rs());
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.idDip, 3);
  EXPECT_EQ(r.idContratto, 4);
  EXPECT_EQ(r.dataPag, QDate(2026, 11, 30));
  // Amounts are stored with four decimals and read as cents: 1234500 is 123.45, that is 12345
  // cents. With the refund of 255000, or 2550 cents, daPagare gives 14895.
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
  // Id 99 has no row and is left out without making the read fail; 5 exists but is not asked for.
  // Two entries remain.
  const auto k = leggiCollaboratori(q, {3, 4, 99});
  ASSERT_TRUE(k);
  ASSERT_EQ(k->size(), 2);
  const Collaboratore rossi = k->value(3);
  EXPECT_EQ(rossi.cognome, "Rossi");
  EXPECT_EQ(rossi.codiceFiscale.testo(), "RSSMRA80A01H501U");
  EXPECT_EQ(rossi.iban, "IT60X0542811101000000123456");
  EXPECT_EQ(rossi.intestatarioIBAN, "Anna Rossi");
  EXPECT_EQ(rossi.comune, "Comune di prova");
  // Verdi has IDcomune 0 and must still come back, with an empty name for the comune; a join that
  // demanded a city would lose him.
  EXPECT_EQ(k->value(4).comune, "");
  // No ids is a valid request with an empty answer, not a failed read.
  EXPECT_TRUE(leggiCollaboratori(q, {})->isEmpty());
}

TEST_F(RecordProva, CentriInOrdineDiIdColCodiceNormalizzato) {
  p.esegui("insert into centriSportivi (id, ragionesociale, codfiscale, cfRappresentante, Rappr_nome, Rappr_cognome, "
           "IDcomune) values (5, 'ASD Nuoto', '01234567897', ' rssmra80a01 h501u', 'Mario', 'Rossi', 990001), "
           "(2, 'SSD Tennis', ' 98765432109 ', '', '', '', 0)");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  // The ids come out of order, with 5 twice and 99 without a row. The result holds each centre
  // once, sorted by id: 2, then 5.
  const auto centri = leggiCentri(q, {5, 2, 5, 99});
  ASSERT_TRUE(centri);
  ASSERT_EQ(centri->size(), 2);
  EXPECT_EQ(centri->at(0).id, 2);
  EXPECT_EQ(centri->at(0).codiceFiscale.testo(), "98765432109");
  const Centro& nuoto = centri->at(1);
  EXPECT_EQ(nuoto.ragioneSociale, "ASD Nuoto");
  // The stored code has a blank inside as well as in front; both go, and the letters become
  // capitals.
  EXPECT_EQ(nuoto.cfRappresentante.testo(), "RSSMRA80A01H501U");
  EXPECT_EQ(nuoto.cognomeRappresentante, "Rossi");
  // This test inserts no city 990001: the centre carries the stored id as it is.
  EXPECT_EQ(nuoto.idComune, 990001);
  EXPECT_TRUE(leggiCentri(q, {})->isEmpty());
}

// The contract with its live rows in the order they were stored; a
// missing contract is told from a failed read.
TEST_F(RecordProva, ContrattoConLeSueRigheVive) {
  p.esegui("insert into contratti (id, idDip, idCentro, inizio, fine, dataFineEFF, compLordo, CompTOTALE, idContiC) "
           "values (4, 3, 5, '2026-09-01', '2027-06-30', '2027-05-31', 1, 1200000, 2)");
  // Row 12 is deleted and row 13 belongs to contract 5, so two of the four remain. Row 11 is
  // inserted before 10, yet 10 must come first, so the ids give the order.
  p.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, compenso, percentuale, stampaQual, "
           "deleted) values (11, 4, 7, 8, 205000, 12.5, 0, 0), (10, 4, 6, 8, 1500, 0, 1, 0), "
           "(12, 4, 9, 8, 999, 0, 1, 1), (13, 5, 9, 8, 999, 0, 1, 0)");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  const auto letto = leggiContratto(q, 4);
  ASSERT_TRUE(letto);
  // The result has two layers: the outer one tells whether the read worked, the inner one whether
  // the contract exists. Both must be checked before the double dereference below.
  ASSERT_TRUE(*letto);
  const Contratto& k = **letto;
  EXPECT_EQ(k.idDip, 3);
  EXPECT_EQ(k.idCentro, 5);
  EXPECT_EQ(k.inizio, QDate(2026, 9, 1));
  EXPECT_EQ(k.fineEffettiva, QDate(2027, 5, 31));
  // The insert gives no such date, and an unset date is read as an invalid QDate.
  EXPECT_FALSE(k.cessazione.isValid());
  EXPECT_EQ(k.importi, ImportiContratto::lordi);
  EXPECT_EQ(k.compTotale, Money::daCentesimi(12000));
  EXPECT_EQ(k.idContiC, 2);
  ASSERT_EQ(k.qualifiche.size(), 2);
  EXPECT_EQ(k.qualifiche[0].id, 10);
  EXPECT_EQ(k.qualifiche[1].compenso, Money::daCentesimi(2050));
  EXPECT_DOUBLE_EQ(k.qualifiche[1].percentuale, 12.5);
  EXPECT_FALSE(k.qualifiche[1].stampa);
  const auto nessuno = leggiContratto(q, 99);
  // For id 99 the read succeeds and only the inner layer is empty.
  ASSERT_TRUE(nessuno);
  EXPECT_FALSE(*nessuno);
  // The three ways a contract's amounts are stored.
  const std::pair<QVariant, ImportiContratto> casi[] = {{0, ImportiContratto::netti},
                                                        {2, ImportiContratto::nonIndicati},
                                                        {1, ImportiContratto::lordi}};
  for (const auto& [valore, atteso] : casi) {
    p.esegui("update contratti set compLordo = ? where id = 4", {valore});
    EXPECT_EQ((*leggiContratto(q, 4))->importi, atteso) << valore.toString().toStdString();
    // lordo() holds for the stored value 1 alone; amounts not indicated (2) count as not gross,
    // just like net ones (0).
    EXPECT_EQ((*leggiContratto(q, 4))->lordo(), atteso == ImportiContratto::lordi);
  }
}

TEST_F(RecordProva, LineeViveDellaRicevuta) {
  p.esegui("insert into qualRic (id, idRicevuta, idQualContr, compUnitario, qtaPrestazioni, totCompenso, deleted) "
           "values (21, 7, 10, 150000, 2.5, 375000, 0), (22, 7, 11, 100000, 1, 100000, 1), "
           "(23, 8, 10, 100000, 1, 100000, 0)");
  QuerySlot q(*p.db, QStringLiteral("prova"));
  const auto linee = leggiLineeRicevuta(q, 7);
  ASSERT_TRUE(linee);
  ASSERT_EQ(linee->size(), 1);
  EXPECT_EQ(linee->at(0).idQualContr, 10);
  EXPECT_DOUBLE_EQ(linee->at(0).qtaPrestazioni, 2.5);
  EXPECT_EQ(linee->at(0).totCompenso, Money::daCentesimi(3750));
}
