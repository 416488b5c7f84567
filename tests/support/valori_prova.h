#pragma once

#include <gtest/gtest.h>

#include "money.h"

namespace brivanto::test {

// An amount as a user types it ("29.000", "1.234,5"): a test's own literal.
// One that does not read fails the test that wrote it, as zero, and the
// other tests of the program go on.
inline Money euro(const char* testo) {
  const auto importo = Money::leggi(QString::fromUtf8(testo));
  if (!importo) ADD_FAILURE() << "importo di prova illeggibile: \"" << testo << '"';
  return importo.value_or(Money());
}

}  // namespace brivanto::test
