#include "md5.h"

#include <QCryptographicHash>

namespace brivanto {

QString MD5(QStringView testo) {
  QByteArray byte;
  byte.reserve(testo.size());
  for (QChar c : testo) byte.append(char(c.unicode() & 0xFF));
  return QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Md5).toHex());
}

}  // namespace brivanto
