/*
 * Encodes the text through aCp1252, hashes those bytes and returns the digest as hexadecimal text.
 */
#include "md5.h"

#include <QCryptographicHash>

#include "cp1252.h"

namespace brivanto {

QString MD5(QStringView testo) {
  return QString::fromLatin1(
      QCryptographicHash::hash(aCp1252(testo, FuoriCodice::utf8), QCryptographicHash::Md5).toHex());
}

}  // namespace brivanto
