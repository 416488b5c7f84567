// A collaborator's receipt numbers, payment mode, compensations from other
// payers, yearly total and budget forecast, on a real database.
#include <gtest/gtest.h>

#include "compensi.h"
#include "contesto_di_prova.h"

using namespace brivanto;

namespace {

// Shared by the tests below, with the clock held at 14 December 2026, so "today" and the current
// year are known. Collaborator 1 has a preference of its own, collaborator 2 a blank one.
struct Compensi : test::DatiAperti {
  Compensi() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    esegui("insert into dipendenti (id, cognome, PagamPref) values (1, 'Rossi', 'B'), (2, 'Bianchi', ' ')");
  }
  // Adds a receipt for collaborator 1. Payment date and reference year are separate arguments so
  // that a test can make them disagree.
  void ricevuta(const char* dataPag, int numero, qint64 euro, int annoRif, int deleted = 0) {
    esegui("insert into ricevute (idDip, dataPag, numRic, totCompenso, annoRif, deleted) values (1, ?, ?, ?, ?, ?)",
           {dataPag, numero, Money::daEuro(euro).valoreSQL(), annoRif, deleted});
  }
  CompensiCollaboratore compensi{c.db, c.impostazioni, c.orologio};
};

}  // namespace

TEST(CompensiCollaboratore, NumeriRicevutaPerAnnoDiPagamento) {
  Compensi f;
  EXPECT_EQ(f.compensi.prossimoNumeroRicevuta(1, 2026), 1);
  f.ricevuta("2025-12-31", 7, 100, 2025);
  // Paid in 2026 for reference year 2025: it uses up number 1 of 2026 and leaves the 2025 sequence
  // at 7, so the next numbers are 2 and 8.
  f.ricevuta("2026-01-02", 1, 100, 2025);
  f.ricevuta("2026-03-01", 2, 100, 2026, 1);
  EXPECT_EQ(f.compensi.prossimoNumeroRicevuta(1, 2025), 8);
  EXPECT_EQ(f.compensi.prossimoNumeroRicevuta(1, 2026), 2) << "a deleted receipt keeps no number";
  EXPECT_EQ(f.compensi.prossimoNumeroRicevuta(2, 2026), 1);
}

TEST(CompensiCollaboratore, ModalitaDiPagamentoAlLimiteDelContante) {
  Compensi f;
  f.c.impostazioni.opzPagCon = 1;
  // The limit is inclusive: 516.46 is still paid as "C", while 516.47 falls back to the
  // collaborator's preference.
  const Money limite = Money::daCentesimi(51646);
  EXPECT_EQ(f.compensi.modalitaPagamento(1, limite), "C");
  EXPECT_EQ(f.compensi.modalitaPagamento(1, limite + Money::daCentesimi(1)), "B");
  EXPECT_EQ(f.compensi.modalitaPagamento(2, Money::daEuro(900)), "B") << "a blank preference takes the default";
  // With a new default, id 99, which has no row in dipendenti, gets "A" just as a blank preference
  // would.
  f.c.impostazioni.opzPagPref = "A";
  EXPECT_EQ(f.compensi.modalitaPagamento(99, Money::daEuro(900)), "A");
  // With the option at 0 even 1 euro is not paid as "C"; collaborator 1's own "B" also wins over
  // the default "A" set above.
  f.c.impostazioni.opzPagCon = 0;
  EXPECT_EQ(f.compensi.modalitaPagamento(1, Money::daEuro(1)), "B");
}

TEST(CompensiCollaboratore, CompensoExtraAllaDataETotaleDellAnno) {
  Compensi f;
  // The three rows are successive figures for the same year, not instalments; the last is deleted
  // and must never surface.
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD, deleted) values "
           "(1, 2023, ?, '2023-03-10', 0), (1, 2023, ?, '2023-06-20', 0), (1, 2023, ?, '2023-07-01', 1)",
           {Money::daEuro(1000).valoreSQL(), Money::daEuro(1500).valoreSQL(), Money::daEuro(9).valoreSQL()});
  // The figure in force is the latest dated on or before the day asked, never a sum: 1 May sees
  // only March's 1000, 30 June sees 1500, and 1 March comes before the first figure, hence zero.
  const struct {
    QDate giorno;
    qint64 euro;
  } casi[] = {{{2023, 5, 1}, 1000}, {{2023, 6, 30}, 1500}, {{2023, 3, 1}, 0}, {{2023, 12, 31}, 1500}};
  for (const auto& caso : casi)
    EXPECT_EQ(f.compensi.importoCompensiExtra(1, 2023, caso.giorno), Money::daEuro(caso.euro)) << caso.giorno.toString().toStdString();
  EXPECT_EQ(f.compensi.importoCompensiExtra(0, 2023, {2023, 12, 31}), Money());
  EXPECT_EQ(f.compensi.dataAggExtra(1, 2023), QDate(2023, 6, 20)) << "the latest live figure";
  // A year without figures answers with the clock's date.
  EXPECT_EQ(f.compensi.dataAggExtra(1, 2024), QDate(2026, 12, 14));

  // By payment year the live receipts give 300 + 200, plus 50.50 extra, so 550.50. By reference
  // year the first belongs to 2025, which leaves 200 + 50.50. The deleted 999 counts in neither.
  f.ricevuta("2026-02-01", 1, 300, 2025);
  f.ricevuta("2026-05-01", 2, 200, 2026);
  f.ricevuta("2026-06-01", 3, 999, 2026, 1);
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {Money::daCentesimi(5050).valoreSQL()});
  EXPECT_EQ(f.compensi.totaleCompensiAnno(1, 2026), Money::daCentesimi(55050)) << "by payment year";
  f.c.impostazioni.opzCalcolo = 1;
  EXPECT_EQ(f.compensi.totaleCompensiAnno(1, 2026), Money::daCentesimi(25050)) << "by reference year";
  // No year is passed: the total saved is that of the clock's year, still by reference year
  // because the option stays at 1. The column holds ten-thousandths of a euro, so 250.50 is stored
  // as 2505000.
  ASSERT_TRUE(f.compensi.salvaTotaleCompensi(1));
  EXPECT_EQ(f.righe("select totCompensoRIC from dipendenti where id = 1"),
            QString::number(Money::daCentesimi(25050).decimillesimi()));
}

TEST(CompensiCollaboratore, PrevisioneDiBudget) {
  Compensi f;
  // From 15 February to 31 May: March, April and May at 4 x 25.
  f.esegui("insert into contratti (id, idDip, IDtipoContratto, inizio, dataFineEFF) values "
           "(1, 1, 1, '2026-02-15', '2026-05-31'), (2, 1, 3, '2026-01-01', '2026-12-31'), "
           "(3, 1, 1, '2025-09-01', '2025-12-31'), (4, 1, 1, '2026-10-01', '2027-06-30')");
  // Only contracts 1 and 4 contribute. The deleted 9 x 1000 row is skipped, contract 2 is of type
  // 3 and adds nothing although it spans 2026, and contract 3 ended in 2025. A start on the 15th
  // drops that month, while a start on the 1st keeps it.
  f.esegui("insert into qualContr (idContratto, prevBudget, compenso, deleted) values "
           "(1, 4, ?, 0), (1, 9, ?, 1), (2, 10, ?, 0), (3, 1, ?, 0), (4, 2, ?, 0)",
           {Money::daEuro(25).valoreSQL(), Money::daEuro(1000).valoreSQL(), Money::daEuro(50).valoreSQL(),
            Money::daEuro(70).valoreSQL(), Money::daEuro(10).valoreSQL()});
  // Contract 4 counts October to December: 3 x 20.
  EXPECT_EQ(f.compensi.calcolaPrevBudget(1), Money::daEuro(300 + 60));
}
