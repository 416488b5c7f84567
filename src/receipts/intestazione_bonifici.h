#pragma once

#include <QString>

#include "contesto_programma.h"

// The heading of a bank order page, shared by the transfer list of the
// receipts screen and the page that goes with each SEPA file.
namespace brivanto {

// The bank's address block after "Spett.le": "<br>" + bank [+ " Ag." +
// branch] + "<br>" + address + "<br>" + postcode + " " + town + " (" +
// province + ")"; three lines to fill in by hand when the account is not
// found.
QString indirizzoBanca(const Contesto& c, qint64 idConto);

// The heading of a page: on a page after the first the previous table is
// closed (date line, signature box, page break) first; then the centre's
// letterhead (or, on letterhead paper, its margin), the bank, the title,
// the instruction (the XML file to use, or the account to debit) and the
// table's header row: its lines, each ended by CR LF.
QString intestazioneBonifici(const Contesto& c, qint64 idConto, qint64 idCentro, bool primaPagina,
                             const QString& percorsoXML);

// The date line and signature box that end every payment order.
QString rigaData();
QString riquadroFirma();
// The table's header row: one cell per label.
QString intestazioneTabella(const QStringList& etichette);

}  // namespace brivanto
