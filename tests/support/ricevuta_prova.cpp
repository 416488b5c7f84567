#include "ricevuta_prova.h"

#include <gtest/gtest.h>

#include "registri.h"
#include "schema.h"

namespace brivanto::test {

void ricevutaDaStampare(DatabaseDiProva& p) {
  if (const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000"); !schema) ADD_FAILURE() << schema.motivo().toStdString();
  p.esegui("insert into centriSportivi (id, ragioneSociale) values (1, 'Polisportiva')");
  p.esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (1, 'Anna', 'Neri', 1, 1)");
  p.esegui("insert into contratti (id, idDip, idCentro) values (1, 1, 1)");
  p.esegui("insert into ricevute (id, idContratto, idDip, nominativo, dataPag, totCompenso, daStampare) "
           "values (7, 1, 1, 'NERI ANNA', '2026-03-10', 1000000, 1)");
  // Qualification 1 is the built-in "Istruttore".
  p.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, totCompenso) values (7, 1, 1, 1000000)");
}

}  // namespace brivanto::test
