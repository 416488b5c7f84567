// The yearly renewal of contracts, without its window.
#include <gtest/gtest.h>

#include "contratto_prova.h"
#include "rinnovo_contratti.h"

using namespace brivanto;
using Menu = test::ContrattoDiProva;

TEST(RinnovoContratti, UnaSelezioneRinnovataDueVolteSiRinnovaUnaVolta) {
  Menu f;
  RinnovoContratti rinnovo(f.c.contesto(), f.web);
  FiltriRinnovo filtri;
  filtri.anno = 2025;
  const auto righe = rinnovo.visContrattiZIP(filtri, "");
  ASSERT_EQ(righe.size(), 1);
  EXPECT_EQ(righe[0].celle.value(0), "ROSSI Mario");
  EXPECT_EQ(righe[0].celle.value(2), "#10 M-Compensi [Sportivi]");
  f.c.interazione.risposte = {true, true};
  const auto primo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(primo);
  EXPECT_EQ(primo->rinnovati, 1);
  f.c.interazione.risposte = {true, true};
  const auto secondo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(secondo);
  EXPECT_EQ(secondo->rinnovati, 0);
  EXPECT_EQ(secondo->giaRinnovati, 1);
  EXPECT_TRUE(f.ultimo().contains("1 contratti erano già stati rinnovati"));
  EXPECT_EQ(f.righe("select count(*) from contratti where deleted = 0"), "2");
  // A No to either question renews nothing.
  f.c.interazione.risposte = {true, false};
  EXPECT_FALSE(rinnovo.rinnova({{10, "ROSSI Mario"}}));
}

// A renewal is known by the copy it made, not by look-alikes: two contracts
// alike are both renewed, and a renewal whose start the user moved still
// counts.
TEST(RinnovoContratti, IlRinnovoSiRiconosceDallaCopia) {
  Menu f;
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, dataContratto, inizio, fine, "
           "dataFineEFF) values (11, 1, 1, 1, 0, '2024-07-20', '2024-09-01', '2025-06-30', '2025-06-30')");
  RinnovoContratti rinnovo(f.c.contesto(), f.web);
  f.c.interazione.risposte = {true, true};
  const auto primo = rinnovo.rinnova({{10, "ROSSI Mario"}, {11, "ROSSI Mario"}});
  ASSERT_TRUE(primo);
  EXPECT_EQ(primo->rinnovati, 2);
  EXPECT_EQ(f.righe("select idContrattoRinnovato from contratti where idContrattoRinnovato > 0 order by idContrattoRinnovato"), "10,11");
  f.esegui("update contratti set inizio = '2025-10-01' where idContrattoRinnovato = 10");
  f.c.interazione.risposte = {true, true};
  const auto secondo = rinnovo.rinnova({{10, "ROSSI Mario"}});
  ASSERT_TRUE(secondo);
  EXPECT_EQ(secondo->giaRinnovati, 1);
  EXPECT_EQ(f.righe("select count(*) from contratti where deleted = 0"), "4");
  // A plain duplicate renews nothing.
  const auto copia = f.operazioni.duplica(11, "Mario", "Rossi");
  ASSERT_TRUE(copia);
  EXPECT_EQ(f.righe(QString("select idContrattoRinnovato from contratti where id = %1").arg(*copia)), "0");
}
