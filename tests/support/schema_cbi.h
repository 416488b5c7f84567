#pragma once

#include <QString>

namespace brivanto::test {

// A SEPA file as the bank reads it: its CBIPaymentRequest message, taken
// out of the envelope with the message's namespace declared on it, checked
// by xmllint against the published CBI schema (CBIPaymentRequest.00.04.00,
// kept in support/schemi). "" when the schema takes it, else xmllint's
// words (or why it could not run).
QString erroriSchemaCBI(const QString& percorsoXML);

}  // namespace brivanto::test
