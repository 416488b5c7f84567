/*
 * Provokes a refused write on a test database and follows what the user is then offered. The
 * failing insert itself runs the handler, so the handler must be registered before it; the handler
 * asks through the recorded interaction and leaves its effects in the recorded actions. Yes starts
 * the updater, no opens the support chat, and both end the program.
 */
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "indirizzi.h"
#include "permesso_negato.h"
#include "registri.h"

using namespace brivanto;

// The write slot's failure for a denied write, then the program's offer.
TEST(PermessoNegato, OffreLAggiornamentoETerminaConEntrambeLeRisposte) {
  for (const bool accetta : {true, false}) {
    test::DatabaseDiProva p;
    // Created first, so that the insert fails for the denied write and not for a missing table.
    p.esegui("create table prova (a integer)");
    AmbienteDati& db = *p.db;
    ASSERT_TRUE(db.apri(p.configurazione(), true));
    db.quandoPermessoNegato([&p] { offriAggiornamento(p.interazione, p.azioni); });
    p.interazione.risposte = {accetta};
    EXPECT_FALSE(db.strSQL3.esegui("insert into prova (a) values (1)"));
    ASSERT_EQ(p.interazione.voci.size(), accetta ? 2 : 3) << p.interazione.voci.value(0).testo.toStdString();
    // PostgreSQL's SQLSTATE for a write in a read-only transaction, and SQLite's SQLITE_READONLY.
    const QString codice = test::provaSuPostgreSQL() ? "25006" : "8";
    EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("Codice errore: " + codice + " - "))
        << p.interazione.voci[0].testo.toStdString();
    const auto& offerta = p.interazione.voci[1];
    EXPECT_TRUE(offerta.domanda);
    EXPECT_EQ(offerta.titolo, "Attenzione!");
    EXPECT_EQ(offerta.icona, Icona::errore);
    EXPECT_EQ(offerta.testo,
              "Per risolvere il problema verrà effettuato un tentativo di aggiornamento del sistema. Vuoi proseguire?");
    if (accetta) {
      EXPECT_EQ(p.azioni.eventi, QStringList({"aggiornatore", "termina"}));
    } else {
      EXPECT_EQ(p.interazione.voci[2].testo, "Contattare il supporto tecnico per tentare un ripristino manuale.");
      EXPECT_EQ(p.interazione.voci[2].icona, Icona::informazione);
      EXPECT_EQ(p.azioni.eventi, QStringList({"apri " + indirizzoChatSupporto, "termina"}));
    }
  }
}

