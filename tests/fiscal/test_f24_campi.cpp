/*
 * Checks the F24 field writers, the checks that come before them and the amounts drawn on the
 * printed form. The writers turn values into fixed-width text and throw when a value does not fit.
 * ControlloCampi applies matching limits but answers with an Italian sentence naming the field, so
 * wrong data can be told to the user before a writer sees it. The two limits must move together.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "f24_campi.h"
#include "f24_modulo.h"
#include "valori_prova.h"

using namespace brivanto;
using namespace brivanto::f24;

namespace {

using test::euro;

}  // namespace

// Amounts in campoIM are cents padded to 15 digits: 12,34 gives 1234, half a cent rounds up to 1
// and a negative becomes zero. campoIT is also 15 characters, but left-aligned with trailing
// spaces. Text is trimmed before it is measured and padded, and a null date gives eight zeros. In
// campoSG equal non-zero sides count as "P"; the blank is for two zeros.
TEST(CampiF24, OgniTipoDiCampoScriveLaSuaForma) {
  struct Caso {
    QString scritto, atteso;
  };
  const Caso casi[] = {
      {campoIM(euro("12,34")), "000000000001234"},
      {campoIM(euro("0,005")), "000000000000001"},
      {campoIM(euro("-5")), "000000000000000"},
      {campoIT(euro("1234,5")), "1.234,50       "},
      {campoIT(euro("-1")), "0,00           "},
      {campoNU(7, 3), "007"},
      {campoNT(" 012024 ", 6), "012024"},
      {campoNT("", 5), "00000"},
      {campoAN(QString::fromUtf8("  Società Sportiva è "), 20), QString::fromUtf8("SOCIETÀ SPORTIVA È  ")},
      {campoD8(QDate(2024, 3, 5)), "05032024"},
      {campoD8(QDate()), "00000000"},
      {campoD10(QDate(2024, 3, 5)), "05-03-2024"},
      {campoSG(euro("10"), euro("10")), "P"},
      {campoSG(Money(), euro("200")), "N"},
      {campoSG(Money(), Money()), " "},
  };
  for (const Caso& c : casi) EXPECT_EQ(c.scritto, c.atteso);
}

// A value that reaches a writer without fitting is a fault of the caller's
// checks, never cut silently.
TEST(CampiF24, UnValoreCheNonEntraNelCampoEUnErroreDelProgramma) {
  EXPECT_THROW(campoNU(1000, 3), std::logic_error);
  EXPECT_THROW(campoNU(-1, 3), std::logic_error);
  EXPECT_THROW(campoAN("ABCDE", 4), std::logic_error);
  // Three characters would fit in six; it is the letter that a numeric field refuses.
  EXPECT_THROW(campoNT("12A", 6), std::logic_error);
  // Ten thousand billion euro are 10^15 cents, 16 digits for a field of 15.
  EXPECT_THROW(campoIM(Money::daEuro(10'000'000'000'000)), std::logic_error);
  EXPECT_THROW(campoIT(Money::daEuro(1'000'000'000)), std::logic_error);
}

TEST(CampiF24, IlControlloRifiutaNominandoIlCampo) {
  struct Caso {
    std::function<void(ControlloCampi&)> controllo;
    QString motivo;  // "" when it passes
  };
  // The limits are tried from both sides: 9.999.999.999.999,99 is 15 digits of cents and passes,
  // while one cent more is refused. Lengths are counted after trimming, so " Rossi " fits in 5.
  const Caso casi[] = {
      {[](ControlloCampi& c) { c.testo("Cognome", QString::fromUtf8(" Rossi "), 5); }, ""},
      {[](ControlloCampi& c) { c.testo("Cognome", "Bianchini", 5); },
       "Modello F24, campo \"Cognome\": al massimo 5 caratteri (\"BIANCHINI\" ne ha 9)."},
      {[](ControlloCampi& c) { c.testo("Nome", QString::fromUtf8("Łukasz"), 20); },
       QString::fromUtf8("Modello F24, campo \"Nome\": \"ŁUKASZ\" contiene caratteri che il file telematico non può "
                         "contenere.")},
      {[](ControlloCampi& c) { c.codiceFiscale("Codice fiscale", "../X"); },
       QString::fromUtf8("Modello F24, campo \"Codice fiscale\": \"../X\" non è un codice fiscale valido (16 "
                         "caratteri di una persona o 11 cifre, con il carattere di controllo giusto).")},
      {[](ControlloCampi& c) { c.codiceFiscale("Codice fiscale", " "); },
       QString::fromUtf8("Modello F24, campo \"Codice fiscale\": manca.")},
      {[](ControlloCampi& c) { c.codiceFiscale("Codice fiscale", " ", true); }, ""},
      {[](ControlloCampi& c) { c.codiceFiscale("Codice fiscale", "01234567897"); }, ""},
      {[](ControlloCampi& c) { c.numero("Anno", 20245, 4); },
       QString::fromUtf8("Modello F24, campo \"Anno\": 20245 non è un numero di al massimo 4 cifre.")},
      {[](ControlloCampi& c) { c.numero("Anno", -1, 4); },
       QString::fromUtf8("Modello F24, campo \"Anno\": -1 non è un numero di al massimo 4 cifre.")},
      {[](ControlloCampi& c) { c.cifre("CAP", "00100", 5); }, ""},
      {[](ControlloCampi& c) { c.cifre("CAP", "2010A", 5); },
       QString::fromUtf8("Modello F24, campo \"CAP\": \"2010A\" non è un numero di al massimo 5 cifre.")},
      {[](ControlloCampi& c) { c.importo("Debito", euro("-0,01")); },
       QString::fromUtf8("Modello F24, campo \"Debito\": l'importo -0,01 non può essere negativo.")},
      {[](ControlloCampi& c) { c.importo("Debito", euro("9.999.999.999.999,99")); }, ""},
      {[](ControlloCampi& c) { c.importo("Debito", Money::daEuro(10'000'000'000'000)); },
       QString::fromUtf8(
           "Modello F24, campo \"Debito\": l'importo 10.000.000.000.000,00 supera il massimo del modello.")},
      {[](ControlloCampi& c) { c.importoTesto("Saldo", euro("999.999.999,99")); }, ""},
      {[](ControlloCampi& c) { c.importoTesto("Saldo", Money::daEuro(1'000'000'000)); },
       QString::fromUtf8("Modello F24, campo \"Saldo\": l'importo 1.000.000.000,00 supera il massimo del modello.")},
  };
  // Each row gets a new ControlloCampi, because a refusal stays in the object and would hide the
  // result of the next row.
  for (const Caso& caso : casi) {
    ControlloCampi c;
    caso.controllo(c);
    EXPECT_EQ(c.esito().motivo(), caso.motivo);
  }
  // Both numbers have three digits where two are allowed, yet the reason names "A": the first
  // refusal is kept and later ones in the chain do not replace it.
  ControlloCampi primo;
  primo.numero("A", 100, 2).numero("B", 100, 2);
  EXPECT_TRUE(primo.esito().motivo().contains("\"A\""));
}

// No thousands point is written, and a euro part of zero is left out, so 0,5 becomes a space and
// "50". The minus sign survives even then: -0,5 gives "- 50".
TEST(CampiF24, GliImportiDelModuloHannoLoSpazioAlPostoDellaVirgola) {
  EXPECT_EQ(testoImporto(euro("1234,56")), "1234 56");
  EXPECT_EQ(testoImporto(euro("0,5")), " 50");
  EXPECT_EQ(testoImporto(Money()), " 00");
  EXPECT_EQ(testoImporto(euro("-50")), "-50 00");
  EXPECT_EQ(testoImporto(euro("-0,5")), "- 50");
}
