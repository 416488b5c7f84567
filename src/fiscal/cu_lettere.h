#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"

// The yearly summary letters of the Certificazione Unica: one letter per
// collaborator paid by the centres of one withholding agent in a tax year,
// all in one HTML or DOC document (OPZ_EXTL) of the CU documents folder.
namespace brivanto {

class AmbienteDati;
class Ricerche;

// Writes the letters of the tax year, for every collaborator or for one
// (idDip > 0), and opens the document; the path written. Without receipts
// it says so and writes nothing; a file that cannot be written is told
// with the program's message. None in both cases.
std::optional<QString> stampaCertificazioni(const Contesto& c, const QList<qint64>& centri, int anno, qint64 idDip,
                                            const QDate& dataLettera);

// The paying organisation (the centre of the lowest id) as HTML, its data
// escaped, and its place: "" and "" when no centre is found.
struct IntestazioneCentri {
  QString intestazione;
  QString luogo;
};
IntestazioneCentri intestazioneCentriCertificazione(AmbienteDati& db, Ricerche& ricerche, const QList<qint64>& centri);

// The collaborator's block with his address, or with his birth data and
// tax code; "" when he does not exist.
QString intestazioneCollaboratoreCertificazione(AmbienteDati& db, Ricerche& ricerche, qint64 idDip,
                                                bool conIndirizzo);

}  // namespace brivanto
