// The prolongation and cessation acts of a contract being edited, without
// their window.
#include <gtest/gtest.h>

#include "contratto_prova.h"
#include "registri.h"
#include "rifiuto_prova.h"

using namespace brivanto;
using Menu = test::ContrattoDiProva;

// Walks one contract, whose end is 30/06/2025, through a prolongation, a refused and an accepted
// cessation, and the removal of that cessation. controlla only checks and asks, registra writes
// the act and moves the end in d, so each step starts from the dates the previous one left. The
// single answer queued here is for the confirmation of the second controlla, since the first is
// refused on its dates: 30/06 equals the present end, while 01/07 is one day past it.
TEST(AttiContratto, ProlungamentoCessazioneEdEliminazione) {
  Menu f;
  AttiContratto atti(f.c.contesto(), 10);
  DateContratto d = f.date();
  f.c.interazione.risposte = {true};
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'P', "01/06/2025", "30/06/2025", d)), std::optional<QString>("tdataScadenza"));
  EXPECT_EQ(f.ultimo(), "E' già presente un contratto successivo o uguale alla data di scadenza indicata");
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'P', "01/06/2025", "01/07/2025", d)), std::nullopt);
  EXPECT_EQ(f.ultimo(), "Confermi la nuova data di prolungamento del contratto?");
  const auto precedente = atti.registra(u'P', {2025, 6, 1}, {2025, 7, 1}, d, "Compensi [Sportivi] ", "Mario Rossi");
  ASSERT_TRUE(precedente);
  EXPECT_EQ(*precedente, QDate(2025, 6, 30));
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 7, 1));
  EXPECT_EQ(f.righe("select coalesce(dataPrecFINE, '-') from contratti"), "-") << "nothing on the contract yet";
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo from scadContratti"), "PI1");
  // The description ends in a blank that is kept, hence the two spaces before "al".
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            "Prolungato contratto Compensi [Sportivi]  al 01/07/2025 per Mario Rossi [id: 10]");

  // An act dated on the previous one is refused; a cessation after the
  // latest receipt's month too.
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "01/06/2025", "30/06/2025", d)), std::optional<QString>("tDataContratto"));
  // A July receipt blocks an end of 20/06. Once it is moved to June the same dates pass, although
  // the month is not over on the 20th: the comparison goes by month, not by day.
  f.esegui("insert into ricevute (idDip, idContratto, annoRif, NumMeseRif) values (1, 10, 2025, 7)");
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "02/06/2025", "20/06/2025", d)), std::optional<QString>("tdataScadenza"));
  EXPECT_EQ(f.ultimo(), "La nuova data di scadenza non è valida perché sono state emesse delle ricevute con periodo di "
                        "competenza (Luglio 2025) successive a questa data!");
  f.esegui("update ricevute set NumMeseRif = 6");
  f.c.interazione.risposte = {true};
  EXPECT_EQ(test::focusRifiuto(atti.controlla(u'C', "02/06/2025", "20/06/2025", d)), std::nullopt) << "inside the receipt's month";
  ASSERT_TRUE(atti.registra(u'C', {2025, 6, 2}, {2025, 6, 20}, d, "", ""));
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 6, 20));

  // Deleting the cessation brings back the prolonged end.
  const QList<Atto> elenco = atti.elenco();
  // The size is asserted first because last() needs a list that is not empty. The cessation was
  // registered second and is the last element.
  ASSERT_EQ(elenco.size(), 2);
  f.c.interazione.risposte = {true};
  ASSERT_TRUE(atti.elimina(elenco.last(), d));
  EXPECT_TRUE(f.c.interazione.chiestaConNo("eliminare questa modifica al contratto")) << "Enter deletes nothing";
  EXPECT_EQ(d.fineEffettiva, QDate(2025, 7, 1));
  EXPECT_FALSE(d.dataCessazione.isValid());
  EXPECT_EQ(atti.elenco().size(), 1);
}

TEST(AttiContratto, AnnullareNonLasciaTracce) {
  Menu f;
  AttiContratto atti(f.c.contesto(), 10);
  DateContratto d = f.date();
  ASSERT_TRUE(atti.registra(u'P', {2025, 6, 1}, {2025, 7, 1}, d, "", ""));
  // The undo gets only the context and the contract's id, so it works from the rows marked
  // temporary and not from the AttiContratto object that wrote them.
  annullaAttiTemporanei(f.c.contesto(), 10);
  EXPECT_EQ(f.righe("select count(*) from scadContratti"), "0");
  EXPECT_EQ(f.righe("select coalesce(dataPrecFINE, '-') from contratti"), "-");
}

// Undoing the acts is one step: a restore the database refuses keeps the
// new act too.
TEST(AttiContratto, UnAnnullamentoRifiutatoNonToglieNulla) {
  Menu f;
  // An act deleted during the editing (P, command E, deleted 1) and one added during it (C,
  // command I). Undoing has to restore the first and remove the second.
  f.esegui("insert into scadContratti (idContratto, tipoOperazione, dataContratto, nuovaScadenza, comando, temporaneo, "
           "deleted) values (10, 'P', '2025-06-01', '2025-07-31', 'E', 1, 1), (10, 'C', '2025-06-10', '2025-06-20', "
           "'I', 1, 0)");
  // Only updates are refused, so removing the C row alone would still succeed. Finding both rows
  // unchanged shows that the two changes stand or fall together.
  test::rifiutaScritture(f.c.db.connessione(), "scadContratti", "update");
  EXPECT_FALSE(annullaAttiTemporanei(f.c.contesto(), 10));
  EXPECT_EQ(f.righe("select tipoOperazione || comando || temporaneo || deleted from scadContratti order by id"),
            "PE11,CI10");
}
