/*
 * Takes one CentriCosto through adding names with their hours, the refusals, and the change of a
 * row it added. The current id links the calls: after modifica, salva writes to the opened row and
 * sets the id back to 0.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "centri_costo.h"
#include "rifiuto_prova.h"

using namespace brivanto;
using test::Archivi;
using test::valoreEsito;

TEST_F(Archivi, CentriDiCostoConOreEFisso) {
  CentriCosto ccosti(contesto, true);
  ASSERT_EQ(test::valoreEsito(ccosti.salva(" Corsi adulti ", {"", "23", ""})), std::optional<qint64>(2));
  // The name is trimmed and the empty Sunday is stored as 0, so 23 and 0 read "230". Row 1 is the
  // fixed "non definito".
  EXPECT_EQ(elenco("select '[' || descrizione || ']' || Sabato || Domenica from ccosti where id = 2"),
            "[Corsi adulti]230");
  EXPECT_FALSE(ccosti.salva("CORSI ADULTI"));
  EXPECT_EQ(messaggi(), QStringList({"Il centro di costo indicato è già presente nell'elenco!"}));
  // "%" and "_" are letters like the others.
  EXPECT_TRUE(ccosti.salva("Corsi%"));
  // 24 hours are refused, where 23 passed above.
  const EsitoAzione<qint64> giovani = ccosti.salva("Giovani", {"8", "24", ""});
  EXPECT_FALSE(giovani);
  EXPECT_EQ(giovani.focus(), "Sabato");
  EXPECT_EQ(messaggi(), QStringList({"Verificare il numero di ore indicate per il sabato!"}));
  EXPECT_TRUE(ccosti.salva("Corsi_"));
  // "non definito" is neither edited nor deleted.
  EXPECT_FALSE(ccosti.modifica(1));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile modificare questo centro di costo"}));
  EXPECT_FALSE(ccosti.elimina(1));
  EXPECT_EQ(elenco("select deleted from ccosti where id = 1"), "0");
  c.interazione.risposte = {true};
  ASSERT_TRUE(ccosti.modifica(2));
  EXPECT_EQ(test::valoreEsito(ccosti.salva("Corsi adulti", {"4", "", ""})), std::optional<qint64>(2)) << "its own name";
  EXPECT_EQ(ccosti.idCcostiCorrente, 0);
}
