#pragma once

#include <QString>
#include <optional>

// The footer lives in base, where the printers below reports reach it too.
#include "pie_pagina_report.h"

// Pieces every HTML report and printed list shares.
namespace brivanto {

class AmbienteDati;
class FileTesto;
struct Contesto;

// A collaborator's personal data as an HTML block: the name in bold; in
// italics the address, the postcode on five digits and the comune with its
// province (for one resident abroad, the town as typed); with `conEmail` a
// link that writes to the collaborator; the place and day of birth. "" for
// an id of 0 or less or an unknown collaborator. Every value is escaped.
QString datiAnagraficiHTML(AmbienteDati& db, qint64 idDip, bool conEmail);

// Ends a report: `coda` (what closes its body), the footer and the end of
// the page; then closes the file and opens it. Its path, or none when the
// file could not be written (the user has been told).
std::optional<QString> chiudiReport(FileTesto& file, const QString& percorso, const QString& coda, const Contesto& c);

}  // namespace brivanto
