#pragma once

#include <stdexcept>
#include <string>

#include <QString>

#include "money.h"

namespace brivanto::test {

// An amount as a user types it ("29.000", "1.234,5"): a test's own literal.
// One that does not read throws, so that only the test that wrote it fails
// (the test framework reports the exception) and the others go on.
inline Money euro(const char* testo) {
  const auto importo = Money::leggi(QString::fromUtf8(testo));
  if (!importo) throw std::invalid_argument("importo di prova illeggibile: \"" + std::string(testo) + '"');
  return *importo;
}

// `n` blanks, as the fixed-width files pad their fields.
inline QString spazi(int n) { return QString(n, u' '); }

}  // namespace brivanto::test
