#pragma once

#include <QCryptographicHash>
#include <QString>
#include <initializer_list>

#include "permessi.h"

// The rights string of a user as the stored format lays it out, built apart
// from the program's own code.
namespace brivanto::test {

inline QString md5(const QString& testo) {
  return QString::fromLatin1(QCryptographicHash::hash(testo.toLatin1(), QCryptographicHash::Md5).toHex());
}

// The 47 characters as the stored format lays them out, built apart from
// the program's own code.
inline QString attesa(const QString& nome, const QString& flag15) {
  const QString d = md5(nome);
  QString s;
  for (int i = 0; i < 15; ++i) {
    s += d[i];
    s += flag15[i];
  }
  return s + d.mid(15);
}

inline Diritti soli(std::initializer_list<int> numeri) {
  Diritti d{};
  for (int n : numeri) d[n - 1] = true;
  return d;
}

}  // namespace brivanto::test
