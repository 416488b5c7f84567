#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "atti_contratto.h"
#include "contesto_di_prova.h"
#include "operazioni_contratto.h"
#include "presenze_web.h"
#include "servizio_presenze_finto.h"

namespace brivanto::test {

// A collaborator, Mario Rossi, with contract 10 at centre 1 (NORD), signed
// on 20/07/2024 and in force from 01/09/2024 to 30/06/2025, with two live
// qualification rows (one published on the web service) and a deleted one;
// the web service is our own.
struct ContrattoDiProva : DatiAperti {
  ContrattoDiProva() : DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, dataContratto, inizio, fine, "
           "dataFineEFF, dataContrProl, dataFineProl, totQualifiche) values (10, 1, 1, 1, 0, '2024-07-20', '2024-09-01', "
           "'2025-06-30', '2025-06-30', NULL, NULL, 2)");
    esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idPresenze, okWeb) values "
           "(100, 10, 4, 2, 77, 1), (101, 10, 5, 3, 0, 0), (102, 10, 6, 3, 0, 0)");
    esegui("update qualContr set deleted = 1 where id = 102");
  }
  QString ultimo() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  DateContratto date() {
    return {QDate(2024, 7, 20), QDate(2025, 6, 30), QDate(2025, 6, 30), {}, {}, {}, {}};
  }
  ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
  OperazioniContratto operazioni{c.contesto(), web};
};

}  // namespace brivanto::test
