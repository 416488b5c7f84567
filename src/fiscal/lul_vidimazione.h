#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "esito.h"

// Validation and cancellation of Libro Unico pages. Page numbers belong to
// an INAIL profile: they grow by one per validated page across every centre,
// month and year of the profile, never start again, never repeat (a unique
// index holds one number to one page) and never skip: they are taken inside
// the write that stores them, so two PCs validating at once take turns and
// a failed validation gives no number away.
namespace brivanto {

class AmbienteDati;
class QuerySlot;

// An active profile as validation reads it, with its INAIL office.
struct ProfiloVidimazione {
  qint64 id = 0;
  QString tipo;
  // Who keeps the book: the centre's company name for a type S profile,
  // the intermediary's for type C.
  QString elaborato;
  QString numAut;
  QString dataAut;  // dd/mm/yyyy
  QString sede;
  QString codiceUnita;
  qint64 primoProgr = 1;
};

// The profile when it is active, not deleted and its office is there.
std::optional<ProfiloVidimazione> leggiProfiloVidimazione(const Contesto& c, qint64 idProfilo);

// The next page number of the profile: its highest number in any state,
// plus one, and at least the profile's first number.
std::optional<qint64> prossimoNumeroLUL(QuerySlot& lettura, qint64 idProfilo, qint64 primoProgr);

// The numbers a validation gave.
struct NumeriLUL {
  qint64 primo = 0;
  qint64 ultimo = 0;
};

// Validates the pages under the profile, numbered in the order of the
// collaborator's name and then the page id. In one write: the profile is
// read again, every page must still be a draft (C or E), each takes the
// next number, its check number (MD5 of the number's digits), the
// authorisation data and the moment. The reason, nothing changed, when the
// profile is not active, a page is no longer a draft, or a statement failed
// (the write slot told the user then).
Esito<NumeriLUL> vidimaPagineLUL(const Contesto& c, qint64 idProfilo, const QList<qint64>& idPagine);

// aggiornaStatoLUL("A"): cancels validated pages; their receipts are plain
// again. One write; the reason, nothing changed, when a page is no longer
// validated.
EsitoSemplice annullaPagineLUL(const Contesto& c, const QList<qint64>& idPagine);

}  // namespace brivanto
