// The contract menu without its window: duplicating and deleting a
// contract.
#include <gtest/gtest.h>

#include "contratto_prova.h"

using namespace brivanto;
using Menu = test::ContrattoDiProva;

TEST(OperazioniContratto, DuplicatoPerLAnnoSuccessivo) {
  Menu f;
  const auto id = f.operazioni.duplicaContratto(10, "ROSSI Mario");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select dataContratto || '|' || inizio || '|' || fine || '|' || dataFineEFF from contratti "
                            "where id = %1").arg(*id)),
            "2025-07-20|2025-09-01|2026-06-30|2026-06-30");
  EXPECT_EQ(f.righe(QString("select idSede || ':' || idQualifica || ':' || idPresenze from qualContr where idContratto "
                            "= %1 order by id").arg(*id)),
            "4:2:0,5:3:0") << "sites copied, web ids not, deleted rows left";
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            QString("Contratto duplicato di ROSSI Mario [id originale: 10 - id nuovo: %1] ").arg(*id));
}

TEST(OperazioniContratto, DuplicatoDiUnContrattoProlungato) {
  Menu f;
  f.esegui("update contratti set dataFineEFF = '2025-12-31', dataContrProl = '2025-06-01', dataFineProl = '2025-12-31' "
           "where id = 10");
  const auto id = f.operazioni.duplica(10, "Mario", "Rossi");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select inizio || '|' || fine || '|' || dataFineEFF || '|' || coalesce(dataFineProl, '-') "
                            "from contratti where id = %1").arg(*id)),
            "2024-09-01|2025-12-31|2025-12-31|-");
  EXPECT_EQ(f.righe(QString("select idSede from qualContr where idContratto = %1 order by id").arg(*id)), "1,1");
}

TEST(OperazioniContratto, EliminazioneConLeSueRicevute) {
  Menu f;
  f.esegui("insert into ricevute (id, idDip, idContratto, dataPag, NumMeseRif, annoRif, totCompenso) values "
           "(50, 1, 10, '2025-02-05', 1, 2025, 2500000)");
  f.esegui("insert into qualRic (idRicevuta, idQualContr) values (50, 100)");
  // Without the receipts right the receipts stay, and so does the contract.
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "000100000000000";
  f.c.interazione.risposte = {true};
  EXPECT_FALSE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  EXPECT_EQ(f.righe("select deleted from contratti"), "0");
  f.c.impostazioni.loginRichiesto = false;
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true, true, true};
  ASSERT_TRUE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  ASSERT_EQ(f.c.interazione.voci.size(), 4);
  EXPECT_TRUE(f.c.interazione.voci[1].testo.contains(
      "- Ricevuta del 05/02/2025 relativa al mese di GENNAIO 2025 per un importo di 250,00 €"));
  EXPECT_EQ(f.righe("select deleted from contratti") + f.righe("select deleted from ricevute") +
                f.righe("select deleted from qualRic"),
            "111");
  EXPECT_EQ(f.righe("select deleted from qualContr order by id"), "1,1,1");
  EXPECT_EQ(f.servizio.richieste.size(), 1) << "the published row withdrawn";
  EXPECT_EQ(f.righe("select okWeb from qualContr where id = 100"), "0");
}

// Receipts that cannot be read would go without their warning: nothing is
// deleted then.
TEST(OperazioniContratto, RicevuteIlleggibiliNonSiEliminano) {
  Menu f;
  f.esegui("alter table ricevute rename to ricevute_altrove");
  f.c.interazione.risposte = {true};
  EXPECT_FALSE(f.operazioni.elimina(10, "#10 Compensi [Sportivi] Istruttore", "Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Non è stato possibile leggere i dati del contratto: il contratto non è stato eliminato.");
  EXPECT_EQ(f.righe("select deleted from contratti"), "0");
}

// A contract without a signing date still moves its start and end.
TEST(OperazioniContratto, DuplicatoConUnaDataMancante) {
  Menu f;
  f.esegui("update contratti set dataContratto = NULL where id = 10");
  const auto id = f.operazioni.duplicaContratto(10, "ROSSI Mario");
  ASSERT_TRUE(id);
  EXPECT_EQ(f.righe(QString("select coalesce(dataContratto, '-') || '|' || inizio || '|' || fine from contratti "
                            "where id = %1").arg(*id)),
            "-|2025-09-01|2026-06-30");
}
