#include <QCryptographicHash>
#include <gtest/gtest.h>

#include "md5.h"

using namespace brivanto;

namespace {

QString md5DeiByte(const QByteArray& byte) {
  return QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Md5).toHex());
}

}  // namespace

TEST(MD5, SuiteDiProvaDellRfc1321) {
  const struct {
    const char* testo;
    const char* digest;
  } casi[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : casi) EXPECT_EQ(MD5(QString::fromLatin1(c.testo)), c.digest) << c.testo;
}

// Each character is its Windows-1252 byte, those of 0x80 to 0x9F included;
// one the code page lacks is its UTF-8 bytes.
TEST(MD5, IByteDiWindows1252) {
  const struct {
    const char* testo;
    QByteArray byte;
  } casi[] = {
      {"è", "\xE8"},
      {"€", "\x80"},
      {"’", "\x92"},
      {"–", "\x96"},
      {"pass€’–è", "pass\x80\x92\x96\xE8"},
      {"Łukasz", "\xC5\x81ukasz"},
      {"Ω", "\xCE\xA9"},
      {"😀", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : casi) EXPECT_EQ(MD5(QString::fromUtf8(c.testo)), md5DeiByte(c.byte)) << c.testo;
  // Characters that once shared their low byte no longer share a digest.
  EXPECT_NE(MD5(QString::fromUtf8("€")), MD5(QString::fromUtf8("¬")));
  EXPECT_NE(MD5(QString::fromUtf8("Ł")), MD5(QString::fromUtf8("A")));
}
