#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>

#include "contesto_programma.h"

// Takeovers of data staged in tables of the database (collaborators and
// compensations exported from another system, bank details), and the
// restructurings that copy contracts to a new centre or spread their rows
// over sites. Each is one write: all of it or nothing; none or false when a
// statement failed (the write slot told the user).
namespace brivanto {

class AmbienteDati;

// Copies a row of the table: the overridden columns take their values,
// every other column but `id`, the excluded ones and the empty ones is
// copied. The new row's id.
std::optional<qint64> copiaRiga(AmbienteDati& db, const QString& tabella, qint64 id, const QVariantHash& sostituiti,
                                const QStringList& esclusi = {});

// The centre whose company name is the text (case and outer blanks
// ignored); 0 when none.
qint64 idCentroDaRagioneSociale(AmbienteDati& db, const QString& ragioneSociale);

// The collaborators of staging table `collPV` not yet known (by tax code,
// or by surname and name without one) are added. How many.
std::optional<int> importaCollaboratoriPV(const Contesto& c);

// The bank details of staging table `ibkqz`: each listed collaborator (by
// tax code) takes the IBAN and transfer, or cash without an IBAN. The
// others keep theirs. How many rows were read.
std::optional<int> importaIban(const Contesto& c);

// What a takeover of compensations did, row by row in its staging table
// (importOK, logImport).
struct EsitoCompensi {
  int importate = 0;
  int scartate = 0;
};
// The rows of the staging table not yet imported become receipts of the
// collaborator's first live contract at the centre, with the withholding
// the engine computes. A row refused says why in `logImport` and waits.
std::optional<EsitoCompensi> importaCompensi(const Contesto& c, const QString& tabella, const QString& ragioneSociale);

// The live contracts of one centre are copied, with their live rows, to
// another with a new period; the originals (of every centre below the new
// one) end the day before.
struct DuplicazioneCentro {
  qint64 daCentro = 0;
  qint64 aCentro = 0;
  QDate inizio, fine;
};
bool duplicaContrattiCentro(const Contesto& c, const DuplicazioneCentro& d);

// The live rows of the running contracts (but those of one collaborator)
// move to the first site and are copied to each further one.
bool duplicaQualificheSedi(const Contesto& c, qint64 idDipEscluso, const QList<qint64>& sedi);

// For the first live row on the first site of each running contract, one
// row of the discipline on every site.
bool aggiungiDisciplinaSedi(const Contesto& c, qint64 idDisciplina, const QList<qint64>& sedi);

// Every running contract moves to a new centre from a day: a copy with its
// live rows from that day, the original ending the day before. The new
// centre's id.
struct NuovoCentro {
  QString nomeCentro, sigla, ragioneSociale, piva, codFiscale;
  qint64 idRegione = 0, idProvincia = 0, idComune = 0;
};
std::optional<qint64> trasferisciContrattiCentro(const Contesto& c, const NuovoCentro& centro, const QDate& dal);

}  // namespace brivanto
