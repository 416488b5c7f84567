// The tax code's form and check character, as the agency checks them.
#include <gtest/gtest.h>

#include "verifica_codice_fiscale.h"

using namespace brivanto;

TEST(CodiceFiscaleValido, FormaECarattereDiControllo) {
  const struct {
    const char* codice;
    bool valido;
  } casi[] = {
      {"RSSMRA80A01H501U", true},
      {" rssmra80a01h501u ", true},   // trimmed, in any case
      {"RSSMRA80A01H50MM", true},     // a digit of the place given as its letter
      {"RSSMRA80A01H501X", false},    // wrong check letter
      {"RSSMRA80Z01H501U", false},    // no month is Z
      {"RSSMR080A01H501U", false},    // a digit among the letters of the names
      {"RSSMRA80A01H50AU", false},    // A stands for no digit
      {"RSSMRA80A01H501", false},     // 15 characters
      {"RSSMRA80A01H501UX", false},   // 17
      {"RSSMRA80A01H 01U", false},
      {"01234567897", true},          // a company's 11 digits
      {"01234567890", false},         // wrong check digit
      {"0123456789", false},          // 10 digits
      {"0123456789A", false},
      {"012345678971", false},
      {"", false},
  };
  for (const auto& caso : casi) EXPECT_EQ(codiceFiscaleValido(QString::fromLatin1(caso.codice)), caso.valido) << caso.codice;
}

TEST(CodiceFiscaleValido, LetteraDiControllo) {
  EXPECT_EQ(letteraControlloCF(u"RSSMRA80A01H501"), QChar(u'U'));
  EXPECT_EQ(letteraControlloCF(u"RSSMRA80A01H501U"), QChar(u'U'));
  EXPECT_FALSE(letteraControlloCF(u"RSSMRA80A01H50"));
  EXPECT_FALSE(letteraControlloCF(u"RSSMRA80A01H50-"));
  EXPECT_FALSE(letteraControlloCF(u"rssmra80a01h501"));
}

TEST(CodiceFiscale, NormalizzatoUnaVolta) {
  const CodiceFiscale cf(u" rss mra80a01 h501u\t");
  EXPECT_EQ(cf.testo(), QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_EQ(cf, CodiceFiscale(u"RSSMRA80A01H501U"));
  EXPECT_TRUE(cf.valido());
  EXPECT_FALSE(cf.numerico());
  EXPECT_FALSE(cf.natoAllEstero());
  EXPECT_TRUE(CodiceFiscale().vuoto());
  EXPECT_TRUE(CodiceFiscale(u"  ").vuoto());
  EXPECT_FALSE(CodiceFiscale(u"RSSMRA80A01H501X").valido());
}

TEST(CodiceFiscale, NumericoENatoAllEstero) {
  EXPECT_TRUE(CodiceFiscale(u" 01234567897 ").numerico());
  EXPECT_FALSE(CodiceFiscale(u"0123456789A").numerico());
  EXPECT_TRUE(CodiceFiscale(u"rssmra80a01z404x").natoAllEstero());  // form only, not the check letter
  EXPECT_FALSE(CodiceFiscale(u"01234567Z97").natoAllEstero());
}
