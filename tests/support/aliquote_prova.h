#pragma once

#include "aliquota.h"

namespace brivanto::test {

// A rate as a user types it ("1,23" for 1,23 %).
inline Aliquota perc(const char* testo) { return *Aliquota::daValore(QString::fromUtf8(testo)); }

}  // namespace brivanto::test
