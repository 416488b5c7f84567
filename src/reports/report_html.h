#pragma once

#include <QString>

// Pieces every HTML report and printed list shares.
namespace brivanto {

class AmbienteDati;
class Orologio;

// A collaborator's personal data as an HTML block: the name in bold, the
// address, postcode, town and province, the place and day of birth, and
// with `conEmail` a link that writes to the collaborator. "" for an unknown
// collaborator. Every value is escaped.
QString datiAnagraficiHTML(AmbienteDati& db, qint64 idDip, bool conEmail);

// The footer: the moment of printing, the selection criteria when there are
// any (already HTML), the product with its version and web site.
QString piePaginaReport(const QString& criteri, const Orologio& orologio);

}  // namespace brivanto
