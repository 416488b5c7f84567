/*
 * Checks the register of PCs online and the collaborator locks that depend on it, on a database
 * prepared anew for each test. Registrations go in through UtentiOnline, and BlocchiCollaboratori
 * then reads the same tables to name the PC that holds a lock. Rows are also read back in plain
 * SQL, so what is stored is checked apart from what the classes report.
 */
#include <gtest/gtest.h>

#include "blocchi_collaboratori.h"
#include "registri.h"
#include "schema.h"
#include "utenti_online.h"

using namespace brivanto;

namespace {

struct Postazioni : ::testing::Test {
  Postazioni() {
    const EsitoSemplice schema = preparaSchema(*p.db, "2.11.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    // User 7, used by some registrations below, is left out on purpose: its name must come out
    // empty without dropping the PC from the list.
    p.esegui("insert into utenti (id, utente) values (1, 'Admin'), (2, 'Segreteria')");
  }
  // Must stay above `online`, which is built on this database: members are constructed in
  // declaration order.
  test::DatabaseDiProva p;
  UtentiOnline online{*p.db};
};

}  // namespace

TEST_F(Postazioni, ElencoInOrdineDiRegistrazioneAncheACavalloDelMese) {
  // Registered out of order and across a month end: sorted as dd/MM text, 01/02 would wrongly come
  // before 31/01.
  ASSERT_TRUE(online.registra(20, "PC-B", 2, QDateTime(QDate(2026, 2, 1), QTime(8, 0))));
  ASSERT_TRUE(online.registra(10, "PC-A", 1, QDateTime(QDate(2026, 1, 31), QTime(9, 0))));
  ASSERT_TRUE(online.registra(30, "PC-C", 7, QDateTime(QDate(2026, 2, 1), QTime(9, 0))));
  const auto elenco = online.elenco();
  ASSERT_TRUE(elenco);
  EXPECT_EQ(descrizioneUtentiOnline(*elenco),
            "31/01/2026 09:00:00 Admin su PC-A; 01/02/2026 08:00:00 Segreteria su PC-B; "
            "01/02/2026 09:00:00  su PC-C; ");
}

TEST_F(Postazioni, UnaNuovaRegistrazioneSostituisceLaRigaDelPc) {
  ASSERT_TRUE(online.registra(10, "PC-A", 1, QDateTime(QDate(2026, 1, 31), QTime(9, 0))));
  ASSERT_TRUE(online.registra(10, "PC-A", 2, QDateTime(QDate(2026, 2, 2), QTime(9, 0))));
  EXPECT_EQ(test::elenco(p.db->connessione(), "select idUtente || ' ' || data_ora from utentiOnline"),
            "2 2026-02-02 09:00:00");
  ASSERT_TRUE(online.rimuovi(10));
  EXPECT_EQ(online.elenco()->size(), 0);
}

TEST_F(Postazioni, PostazioneBloccanteDalPcOnline) {
  online.registra(10, "pc-a", 2, QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
  online.registra(30, "pc-c", 7, QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
  BlocchiCollaboratori blocchi(*p.db, 20);
  EXPECT_EQ(blocchi.postazioneBloccante(10), "Utente: SEGRETERIA - Postazione: PC-A");
  EXPECT_EQ(blocchi.postazioneBloccante(30), "Utente:  - Postazione: PC-C");
  EXPECT_EQ(blocchi.postazioneBloccante(99), "") << "a PC no longer online";
}

TEST_F(Postazioni, IlRilascioDelPcLiberaSoloISuoiBlocchi) {
  // PC 10 holds rows 1 and 3, PC 20 holds row 2, and 0 marks row 4 as free.
  p.esegui("insert into dipendenti (id, bloccato) values (1, 10), (2, 20), (3, 10), (4, 0)");
  BlocchiCollaboratori blocchi(*p.db, 10);
  EXPECT_FALSE(blocchi.bloccaCollaboratore(2, true));
  EXPECT_TRUE(blocchi.bloccaCollaboratore(4, true));
  EXPECT_FALSE(blocchi.bloccaCollaboratore(99, true)) << "no such collaborator";
  ASSERT_TRUE(blocchi.sbloccaPostazione());
  // Row 4, locked just above by PC 10, is freed with rows 1 and 3; the lock of PC 20 stays.
  EXPECT_EQ(test::elenco(p.db->connessione(), "select bloccato from dipendenti order by id"),
            "0,20,0,0");
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}
