#pragma once

#include "money.h"

namespace brivanto::test {

// An amount as a user types it ("29.000", "1.234,5"); a test's own literal,
// so it always reads.
inline Money euro(const char* testo) { return *Money::leggi(QString::fromUtf8(testo)); }

}  // namespace brivanto::test
