/*
 * Joins a test database to a running fake service, so that a SportRick load can be tested end to
 * end. The constructor points the connection setting at the service, inserts the rows, then files
 * each reply under the path constant of its request. The two sides differ on purpose of coverage:
 * heading 7 has no centre, operator 44 has no collaborator, and operator 43 has a collaborator but
 * no operator record.
 */
#pragma once

#include "contesto_di_prova.h"
#include "servizio_sportrick_finto.h"
#include "sr_caricamento.h"

namespace brivanto::test {

// A database with one centre of SportRick heading 9 and two collaborators
// linked to its operators 42 and 43, and a service that knows them.
struct SportRickDiProva {
  SportRickDiProva() {
    // Members are built before this body runs, so the service is already listening and base()
    // holds its port.
    d.c.impostazioni.opzSRConn = servizio.base();
    d.esegui("insert into centriSportivi (id, ragioneSociale, idSportRick, deleted) values (5, 'Nord srl', '9', 0)");
    d.esegui("insert into dipendenti (id, cognome, nome, codFiscale, idSportRick, deleted) values "
             "(10, 'Rossi', 'Anna', 'RSSNNA80A41F205X', '42', 0), (11, 'Bianchi', 'Bruno', 'BNCBRN80A01F205Y', '43', 0)");
    servizio.documenti[richiestaIntestazioni.percorso] = documentoSR(
        "ArrayOfIntestazione", "Intestazione", {intestazioneSR("9", "Nord"), intestazioneSR("7", "Sud")});
    servizio.documenti[richiestaAttivita.percorso] =
        documentoSR("ArrayOfAttivita", "Attivita", {attivitaSR("1", "Nuoto"), attivitaSR("2", "Danza")});
    servizio.documenti[richiestaOperatori.percorso] = documentoSR(
        "ArrayOfOperatore", "Operatore",
        {"<id>42</id><cognome>Rossi</cognome><nome>Anna</nome><codicefiscale>RSSNNA80A41F205X</codicefiscale>",
         "<id>44</id><cognome>Verdi</cognome><nome>Carlo</nome><codicefiscale>VRDCRL80A01F205Z</codicefiscale>"
         "<datanascita>1980-01-01</datanascita><comune>Milano</comune>"});
    // Compensation 502 leaves out the last arguments and so takes the defaults: 0 minutes, 0
    // turns, criterion "M".
    servizio.documenti[richiestaCompensi.percorso] =
        documentoSR("ArrayOfCompenso", "Compenso",
                    {compensoSR("501", "42", "1", "9", "120.50", "90", "0", "M"), compensoSR("502", "43", "2", "9", "40")});
  }
  DatiAperti d{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  ServizioSportRickFinto servizio;
};

}  // namespace brivanto::test
