#pragma once

#include <gtest/gtest.h>

#include "f24.h"
#include "valori_prova.h"

// An F24 supply as the month's withholdings make it: a sports club supplies
// the file and is the contributor of its one form, which its own account
// pays.
namespace brivanto::test {

inline const QString cfClub = QStringLiteral("01234567897");
inline const QString ibanClub = QStringLiteral("IT60X0542811101000000123456");

inline void fornituraClub(ksF24& f, qint32 addebito = 0) {
  f.Fornitura(addebito);
  ASSERT_TRUE(f.FornitoreNPF(cfClub, "Polisportiva Esempio", "Milano", "MI", "Via Roma 1", "20100", "", "", "", ""));
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), ibanClub));
  ASSERT_TRUE(f.ContribuenteNPF(cfClub, "Polisportiva Esempio", "Milano", "MI", "20100", "Via Roma 1"));
}

}  // namespace brivanto::test
