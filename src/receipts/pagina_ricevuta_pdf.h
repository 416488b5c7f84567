#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "blocchi_ricevuta.h"

namespace pdf {
class ksPDF;
}

// The A4 page of one receipt as the PDF printer draws it, in centimetres
// from the top-left corner: the collaborator and the paying centre, the
// declaration, the framed table of amounts and travel expenses, the payment
// mode, the services, the closing statement and the self-certification.
// What passes the foot of the page goes on the next one, headed by the
// collaborator's tax code. Pure: the printer reads the data.
namespace brivanto {

struct Impostazioni;

// A travel sheet linked to the receipt, with its own total.
struct ViaggioRicevuta {
  SpeseViaggioRicevuta spese;
  Money totale;
};

// A receipt as its page shows it: the printed receipt (its address in
// lines ended by CR LF) with what the page adds.
struct RicevutaPDF {
  RicevutaStampata r;
  QString codFiscale;  // the collaborator's
  QString indi1;
  QString intestatarioIBAN;
  QList<ViaggioRicevuta> viaggi;
  // A flat-rate receipt ("*forfait*" declaration): what its own layout
  // prints, the words of the HTML flat-rate receipt.
  std::optional<DatiForfait> forfait;
};

// Draws the receipt on a new page of the open document, and on more pages
// when it does not fit on one.
void disegnaRicevutaPDF(pdf::ksPDF& doc, const RicevutaPDF& ricevuta, const Impostazioni& imp);

// "Modalità di pagamento preferita: " and the mode; a transfer shows, with
// OPZ_IBAN and an IBAN, the IBAN and its holder in brackets.
QString testoPagamentoPDF(const QString& pagamento, const QString& iban, const QString& intestatario, bool conIBAN);

// The stored list of services (HTML list items) as the page prints it: its
// heading (the underlined title of the list, else "DETTAGLIO DELLE
// PRESTAZIONI") and its items as text.
struct ElencoPrestazioni {
  QString titolo;
  QStringList voci;
};
ElencoPrestazioni elencoPrestazioni(const QString& sportRick);

}  // namespace brivanto
