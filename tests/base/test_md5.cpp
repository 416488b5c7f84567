#include <gtest/gtest.h>

#include "md5.h"

using namespace brivanto;

TEST(MD5, SuiteDiProvaEByteBasso) {
  const struct {
    QString testo;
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
      // "è" counts as the single byte 0xE8.
      {QString::fromUtf8("è"), "785d512be4316d578e6650613b45e934"},
  };
  for (const auto& c : casi) EXPECT_EQ(MD5(c.testo), c.digest) << c.testo.toStdString();
  EXPECT_EQ(MD5(QString(QChar(0x20AC))), MD5(QString(QChar(0xAC))));
  EXPECT_EQ(MD5(QString::fromUtf8("€")), MD5(QString::fromLatin1("\xAC")));
}
