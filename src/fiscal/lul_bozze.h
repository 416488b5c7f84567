#pragma once

#include <QDate>
#include <QString>

#include "contesto_programma.h"

// Pages of the Libro Unico del Lavoro built from stored receipts. A page is
// a snapshot: every figure it prints is copied, already formatted, from the
// receipt, the collaborator, the contract and the centre when its draft is
// built. States: C draft, V validated, A cancelled, E (stored data only,
// treated as a draft). ricevute.idLUL names a receipt's current page.
namespace brivanto {

class AmbienteDati;

enum class EsitoBozzaLUL {
  creata,
  // The receipt has a validated page: nothing was changed.
  vidimata,
  // The receipt, its contract, centre, collaborator, the collaborator's
  // region or comune is missing: nothing was written.
  datiMancanti,
  // A statement failed; the write slot told the user; nothing was changed.
  nonScritta,
};

// creaBozzaLUL: builds the receipt's page in `stato` with its lines, in
// place of the receipt's draft (its lines go with it), and links the
// receipt to it; one write, done whole or not at all. Every line of the
// receipt is on the page, one whose qualification or discipline is no
// longer in the archive named so ("qualifica non più in archivio"); its
// "totale trattenute" is the sum of what it withholds, the documented
// refund left in the net (the print shows it in a note).
EsitoBozzaLUL creaBozzaLUL(const Contesto& c, qint64 idRicevuta, const QString& stato, qint64 idINAILprofilo,
                           int stampa);

enum class EsitoRimozioneLUL { rimossa, rifiutata, nonScritta };

// eliminaBozzaLUL: removes the receipt's draft and its lines; refused,
// nothing changed, when the receipt has a validated or cancelled page.
EsitoRimozioneLUL eliminaBozzaLUL(const Contesto& c, qint64 idRicevuta);

// calcolaProgressiviLUL: the collaborator's receipts at the centre paid in
// the year of dataPag, up to that date and that receipt id, summed as six
// amounts joined by "-": paid, taxable, IRPEF, regional and municipal
// surcharges (both brackets), and paid plus the receipt's extra. With no
// receipt to sum, "0-0-0-0-0-0".
QString calcolaProgressiviLUL(AmbienteDati& db, qint64 idRicevuta, qint64 idDip, const QDate& dataPag,
                              qint64 idCentro);

// The deduction line of a receipt's "Trattenute varie", as a draft writes
// it after the pension fund and the accessory guarantees.
inline const QString voceTrattenuteVarie = QStringLiteral("Trattenute varie");

// The text of a stored draft's lines: qualification, " (", discipline, "
// - ID CONI: n" when it has one, ")", with " (generica)" taken out.
QString descrizioneVoceLUL(const QString& qualifica, const QString& disciplina, qint64 idCONI);

// How the net is paid: "A" cheque, "B" transfer to the IBAN, "C" cash, by
// the receipt's mode, else the collaborator's preferred one; "" otherwise.
QString accreditoLUL(const QString& pagamento, const QString& pagamPref, const QString& iban);

}  // namespace brivanto
