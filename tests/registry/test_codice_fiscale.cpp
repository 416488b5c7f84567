// The tax code computed from the personal data, and its check letter.
#include <gtest/gtest.h>

#include "codice_fiscale.h"

using namespace brivanto;

TEST(CodiceFiscale, CalcoloDalleRegole) {
  const struct {
    const char* cognome;
    const char* nome;
    const char* sesso;
    QDate nascita;
    const char* luogo;
    const char* atteso;  // the first 15 characters, or the whole code
  } casi[] = {
      {"Rossi", "Mario", "M", {1980, 1, 1}, "H501", "RSSMRA80A01H501U"},
      {"Bianchi", "Gianfranco", "M", {1975, 6, 9}, "F205", "BNCGFR75H09F205"},
      {"Fo", "Al", "M", {1926, 3, 24}, "F205", "FOXLAX26C24F205"},
      {"Verdi", "Anna", "F", {1990, 12, 5}, "L219", "VRDNNA90T45L219"},
      {"D'Amico", "Luca", "M", {2001, 2, 28}, "F839", "DMCLCU01B28F839"},
      {"De Luca", "Nicolò", "M", {1968, 10, 30}, "Z112", "DLCNCL68R30Z112"},
      // Accented vowels count as vowels, typed composed or with a combining mark.
      {"Pò", "Èva", "F", {1970, 4, 2}, "H501", "POXVEA70D42H501"},
      {"Po\xCC\x80", "E\xCC\x80ve", "F", {1970, 4, 2}, "H501", "POXVEE70D42H501"},
  };
  for (const auto& caso : casi) {
    const QString codice = calcolaCodiceFiscale(caso.cognome, caso.nome, caso.sesso, caso.luogo, caso.nascita);
    EXPECT_TRUE(codice.startsWith(QString::fromUtf8(caso.atteso))) << caso.cognome << " " << codice.toStdString();
    EXPECT_EQ(codice.size(), 16) << caso.cognome;
    EXPECT_EQ(carattereControlloCF(codice), " ") << caso.cognome;
  }
  // A comune without a code: 11 characters and the too-short mark.
  EXPECT_EQ(calcolaCodiceFiscale("Rossi", "Mario", "M", "", {1980, 1, 1}), "RSSMRA80A011");
}

TEST(CodiceFiscale, CarattereDiControllo) {
  const struct {
    const char* codice;
    const char* atteso;
  } casi[] = {
      {"RSSMRA80A01H501U", " "}, {"RSSMRA80A01H501X", "U"}, {"RSSMRA80A01H501", "U"}, {"rssmra80a01h501u", " "},
      {"RSSMRA80A01H50", "1"},   {"RSSMRA80A01H501UX", "2"}, {"RSSMRA80A01H50-", "3"}, {"RSSMRA80A01H501", "U"},
  };
  for (const auto& caso : casi) EXPECT_EQ(carattereControlloCF(caso.codice), caso.atteso) << caso.codice;
}

TEST(CodiceFiscale, SoloLeMaiuscoleContano) {
  QString consonanti, vocali;
  separaConsonantiVocali("D'AMICO è 1X É", consonanti, vocali);
  EXPECT_EQ(consonanti, "DMCX");
  EXPECT_EQ(vocali, "AIOE");
}
