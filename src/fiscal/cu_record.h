#pragma once

#include <QString>

#include "cu_fornitura.h"
#include "esito.h"

// The records of the telematic CU, each as its 1,897 characters without the
// closing "A" and line break; a record whose values do not fit is refused
// with the reason, naming the record and, for D and H, the recipient.
namespace brivanto {

// The progressive number of a recipient has five digits.
inline constexpr int percettoriMassimi = 99999;

// The header: supply kind "CUR" + the model year's last two digits, sender.
Esito<QString> recordA(const QString& annoModello, const DatiInvio& invio);
// The agent, its representative, the number of recipients, the sender.
Esito<QString> recordB(const DatiSostituto& sostituto, const DatiInvio& invio, qsizetype percettori);
// Recipient number `progressivo` (from 1): the agent's and the recipient's
// personal data and the signature.
Esito<QString> recordD(const DatiSostituto& sostituto, const DatiPercettore& percettore, qsizetype progressivo);
// Recipient number `progressivo`: the certification of the amounts.
Esito<QString> recordH(const DatiSostituto& sostituto, const DatiPercettore& percettore, qsizetype progressivo);
// The totals: one record B, N records D, N records H.
Esito<QString> recordZ(qsizetype percettori);

}  // namespace brivanto
