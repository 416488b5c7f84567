#pragma once

#include <QList>
#include <QtGlobal>

#include "contesto_programma.h"

// The repair operations the per-installation fix steps use on single rows:
// receipts and contracts restored or withdrawn, a discipline withdrawn or
// published again, qualifications corrected, a preset contract template.
// Each returns false when a write failed (the write slot told the user).
namespace brivanto {

class AmbienteDati;

bool ripristinaRicevuta(AmbienteDati& db, qint64 idRicevuta);
// Withdraws a receipt and its lines, marked as withdrawn by a fix.
bool annullaRicevutaFix(AmbienteDati& db, qint64 idRicevuta);
bool ripristinaContratto(AmbienteDati& db, qint64 idContratto);
// The contract, its rows, and the receipts retired with it with their lines;
// a receipt the card replaced, or deleted before, stays retired.
bool ripristinaContrattoRicevute(AmbienteDati& db, qint64 idContratto);

// The discipline, its contract rows and its receipt lines are withdrawn,
// save the lines a live receipt pays something with;
// every contract row of it published on the web attendance service is
// withdrawn there too. A row the service could not withdraw keeps its web
// id, and the start-up withdraws it later.
bool eliminaDisciplina(const Contesto& c, qint64 idDisciplina);
// Its two halves: the rows withdrawn here, then on the service.
bool ritiraDisciplina(AmbienteDati& db, qint64 idDisciplina);
bool ritiraDisciplinaWEB(const Contesto& c, qint64 idDisciplina);
// Every published and enabled row of the discipline is registered again on
// the web attendance service.
bool abilitaWebDisciplina(const Contesto& c, qint64 idDisciplina);

// For each centre, the running contracts of the listed collaborators move
// their rows and lines of qualification 1 to qualification 3.
struct CollaboratoriCentro {
  qint64 idCentro = 0;
  QList<qint64> idDip;
};
bool correggiQualificheCentri(const Contesto& c, const QList<CollaboratoriCentro>& gruppi);

// The instructors' preset template with its premises and articles; its id.
qint64 creaModelloIstruttori(const Contesto& c);

}  // namespace brivanto
