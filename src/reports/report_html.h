#pragma once

#include <QString>

// The footer lives in base, where the printers below reports reach it too.
#include "pie_pagina_report.h"

// Pieces every HTML report and printed list shares.
namespace brivanto {

class AmbienteDati;

// A collaborator's personal data as an HTML block: the name in bold, the
// address, postcode, town and province, the place and day of birth, and
// with `conEmail` a link that writes to the collaborator. "" for an unknown
// collaborator. Every value is escaped.
QString datiAnagraficiHTML(AmbienteDati& db, qint64 idDip, bool conEmail);

}  // namespace brivanto
