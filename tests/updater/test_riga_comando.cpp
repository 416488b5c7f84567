/*
 * Covers the small decisions made around an update run: which switches a command line turns on,
 * what the window caption shows, how the log file is named, and which product row applies to a
 * folder. The parsed command line feeds the caption, so its original words must survive parsing.
 * The other checks are independent of each other.
 */
#include <gtest/gtest.h>

#include "log_live_update.h"
#include "prodotti.h"
#include "riga_comando.h"
#include "rilascio_prova.h"

namespace brivanto {
namespace {

TEST(RigaComando, LeParoleValgonoOvunqueEAUTOSoloDaSola) {
  const struct {
    const char* riga;
    bool automatico, senzaControlli, senzaMessaggio, barra;
  } casi[] = {
      {"", false, false, false, false},
      {"auto", true, false, false, false},
      {"AUTO /NOMSG", false, false, true, false},
      {"x /noocx|", false, true, false, true},
      {"/NoMsg /NOOCX", false, true, true, false},
  };
  // "auto" counts only when it is the whole line, so "AUTO /NOMSG" leaves automatico false while
  // /NOMSG still works. In "x /noocx|" the switch is found in spite of the word before it and the
  // bar touching it.
  for (const auto& c : casi) {
    const RigaComando r = leggiRigaComando(QString::fromUtf8(c.riga));
    EXPECT_EQ(r.automatico, c.automatico) << c.riga;
    EXPECT_EQ(r.senzaControlli, c.senzaControlli) << c.riga;
    EXPECT_EQ(r.senzaMessaggio, c.senzaMessaggio) << c.riga;
    EXPECT_EQ(r.barra, c.barra) << c.riga;
  }
}

TEST(RigaComando, LaDidascaliaMostraLaRigaInMaiuscoloOIlProdotto) {
  // With an empty command line both separating spaces remain, hence the double space before the
  // bracket.
  EXPECT_EQ(didascaliaAvvio(leggiRigaComando({}), QStringLiteral("3.00.012")),
            QStringLiteral("LiveUpdate  [V.3.00.012]"));
  // The outer spaces are trimmed and the words put in upper case; the caption does not depend on
  // whether they were recognised as switches.
  EXPECT_EQ(didascaliaAvvio(leggiRigaComando(QStringLiteral(" auto /nomsg ")), QStringLiteral("3.00.000")),
            QStringLiteral("LiveUpdate AUTO /NOMSG [V.3.00.000]"));
  EXPECT_EQ(didascaliaProdotto(QStringLiteral("BRIVANTO"), QStringLiteral("3.01.002")),
            QStringLiteral("LiveUpdate BRIVANTO [V.3.01.002]"));
}

TEST(LogLiveUpdate, IlNomeEDelProdottoDelPCSenzaSpaziEDelGiorno) {
  // Only the space inside the PC name is dropped; the flag adds one more part between product and
  // PC.
  EXPECT_EQ(nomeFileLog(QStringLiteral("brivanto"), QStringLiteral("UFFICIO 2"), {2020, 3, 5}, false),
            QStringLiteral("brivanto_UFFICIO2_2020-03-05.log"));
  EXPECT_EQ(nomeFileLog(QStringLiteral("brivanto"), QStringLiteral("UFFICIO 2"), {2020, 3, 5}, true),
            QStringLiteral("brivanto_12345_UFFICIO2_2020-03-05.log"));
}

TEST(Prodotti, LaRigaDiLinuxHaLaSuaCartellaEIFileDaInstallareInOrdine) {
  const Prodotto& p = scegliProdotto(QStringLiteral("/cartella/che/non/esiste"));
  // Compares addresses: a folder that does not exist falls back to the last row of the table
  // itself, so that row must stay last.
  EXPECT_EQ(&p, &tabellaProdotti().last());
  EXPECT_EQ(p.percorsoServer(), QStringLiteral("brivanto/linux"));
  // The programs the build makes, bin/brivanto and bin/ZEMOliveUpdate.
  EXPECT_EQ(p.fileProgramma, test::fileProgramma);
  EXPECT_EQ(p.secondoProgramma, test::fileAggiornatore);
  EXPECT_EQ(p.fileCompagni(),
            (QStringList{"ZEMOliveUpdate", "BrivantoAssistenza", "ModuloOrdine.pdf", "modello.pdf", "cu2019.dat",
                         "cu2020.dat", "f24.dat", "TIPOFDAY.TXT"}));
  EXPECT_TRUE(p.eseguibile(QStringLiteral("ZEMOliveUpdate")));
  EXPECT_FALSE(p.eseguibile(QStringLiteral("f24.dat")));
}

}  // namespace
}  // namespace brivanto
