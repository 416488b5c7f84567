#pragma once

#include <QString>

// Wording that several contract models share word for word.
namespace brivanto {

// The laws the headings of the contracts cite.
inline const QString riferimentiNormativi = QStringLiteral(
    "(ai sensi del DPR n.917/1986 artt. 67 comma 1 lett. M e 69 comma 2 s.m.i; dell'Art. 35 comma 5, conv. in Legge "
    "n.14/2009 s.m.i.; della Legge n. 81/2015 art. 2 comma 2 lett. D s.m.i.; della Legge n.133/1999 art. 25 comma 1 "
    "s.m.i.; dell'Art. 90 L. 27/2/2002 n. 289 s.m.i.)");

// The tax treatment of gross or net pay under art. 37 of L. 342/2000.
QString fraseFiscale342(bool lordo);

// The incentive on the takings that follows a pay sentence (the default
// pair): up to `quota` percent, with the tax wording of gross or net pay.
QString fraseIncentivo(const QString& quota, bool lordo);

// The phrases of the centre's representatives in most models.
inline const QString legaleRappresentante = QStringLiteral(", nella persona del legale rappresentante ");
inline const QString legaliRappresentanti = QStringLiteral(", nelle persone dei legali rappresentanti ");

// "Il Committente", or "I Committenti" for two representatives.
QString committente(bool dueRappresentanti);

// The signature table of the administrative contracts: "Il Collaboratore"
// and "Il Committente" (or "I Committenti").
QString firmeCommittente(bool dueRappresentanti);

}  // namespace brivanto
