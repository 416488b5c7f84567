#pragma once

// Lets GoogleTest print Qt strings as text in its failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

inline void PrintTo(const QStringList& lista, std::ostream* os) {
  *os << '{';
  for (const QString& t : lista) *os << ' ' << '"' << t.toStdString() << '"';
  *os << " }";
}

#include "money.h"

namespace brivanto {
inline void PrintTo(const Money& importo, std::ostream* os) { *os << importo.formato().toStdString(); }
}  // namespace brivanto
