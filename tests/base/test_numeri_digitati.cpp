// What a text typed or pasted into a field of a number means, kind by
// kind, and which keys and pastes each kind takes.
#include <gtest/gtest.h>

#include <optional>

#include "numeri_digitati.h"

using namespace brivanto;

namespace {

using G = GenereNumero;
constexpr std::nullopt_t no = std::nullopt;

std::optional<std::int64_t> letto(G g, const char* testo) {
  const auto v = valoreDigitato(g, QString::fromUtf8(testo));
  if (!v) return std::nullopt;
  return v->decimillesimi();
}

}  // namespace

// Around every edge of the rule: the point in an amount and in a quantity,
// a leading 0, three decimals, thousands groups, a comma after them, a
// separator typed last, a sign.
TEST(NumeriDigitati, LaLetturaPerGenere) {
  const struct {
    const char* testo;
    std::optional<std::int64_t> importo, quantita;
  } casi[] = {
      {"0.750", 7500, 7500},            // after a whole part of 0, never thousands
      {"1.250", 12500000, 12500},       // an amount as written; a quantity's decimal point
      {"1.500", 15000000, 15000},
      {"1.55", 15500, 15500},
      {"1.5555", 15555, 15555},
      {"12.500", 125000000, 125000},
      {"1.000", 10000000, 10000},
      {"1.000,50", 10005000, 10005000},  // a comma follows: the point separates thousands
      {"1.250,00", 12500000, 12500000},
      {"1.250,", 12500000, 12500000},    // a comma typed last still makes the point thousands
      {"12.500.000,5", 125000005000, 125000005000},
      {"1.000.5", 10005000, no},         // a quantity's point is its decimal comma: one only
      {",5", 5000, 5000},
      {".5", 5000, 5000},
      {"12.", 120000, 120000},
      {"12,", 120000, 120000},
      {"0,750", 7500, 7500},
      {"007", 70000, 70000},
      {"1234.567", 12345670, 12345670},
      {"1234,5", 12345000, 12345000},
      {" 4 ", 40000, 40000},
      {"0.750,5", no, no},               // 0 cannot lead a group of thousands
      {"12.5,3", no, no},
      {"1,000.50", no, no},              // the English form is no number here
      {"1,5,0", no, no},
      {"1.55555", no, no},               // five decimals
      {"1,55555", no, no},
      {"1.2.3", no, no},
      {"-4", no, no},                    // neither kind takes a sign
      {"4a", no, no},
      {",", no, no},
      {".", no, no},
      {"", no, no},
      {"9999999999999", no, no},         // thirteen digits: beyond what an amount holds
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(letto(G::importo, c.testo), c.importo);
    EXPECT_EQ(letto(G::quantita, c.testo), c.quantita);
    EXPECT_EQ(letto(G::percentuale, c.testo), c.quantita) << "a rate reads as a quantity";
  }
  EXPECT_EQ(letto(G::importoConSegno, "-4"), -40000);
  EXPECT_EQ(letto(G::importoConSegno, " -1.000,50 "), -10005000);
  EXPECT_EQ(importoDigitato(u"-0.5"), Money::daDecimillesimi(-5000));
}

// The reading shows at once where the point could have meant the other
// thing.
TEST(NumeriDigitati, LaLetturaDubbiaSiMostra) {
  EXPECT_TRUE(letturaDubbia(G::importo, u"1.250"));
  EXPECT_EQ(valoreLetto(G::importo, u"1.250"), "1.250,00");
  EXPECT_TRUE(letturaDubbia(G::quantita, u"1.250"));
  EXPECT_EQ(valoreLetto(G::quantita, u"1.250"), "1,25");
  for (const char* chiaro : {"0.750", "1.5", "1.250,00", "1250", "12.5", "abc"}) {
    EXPECT_FALSE(letturaDubbia(G::importo, QString::fromUtf8(chiaro))) << chiaro;
    EXPECT_FALSE(letturaDubbia(G::quantita, QString::fromUtf8(chiaro))) << chiaro;
  }
}

// A key judged on the text it makes, the same in every kind but for the
// sign; "\0" is a key the field does not take.
TEST(NumeriDigitati, ITastiPerGenere) {
  const struct {
    G genere;
    char tasto;
    const char* prima;
    const char* dopo;
    char atteso;
  } casi[] = {
      {G::quantita, '.', "0", "", ','},         // the keypad's point after 0: the decimal comma
      {G::importo, '.', "0", "", ','},
      {G::quantita, '.', "1", "", '.'},         // may yet be "1.250,00"
      {G::quantita, ',', "1.250", "", ','},
      {G::quantita, ',', "1.25", "", 0},        // the point is already the decimal comma
      {G::quantita, '.', "1.25", "", 0},
      {G::importo, '.', "12345", "", ','},
      {G::importo, ',', "", "", ','},
      {G::importo, '.', "", "", ','},
      {G::importo, '5', "1,5555", "", 0},       // a fifth decimal
      {G::importo, '5', "1,555", "", '5'},
      {G::importo, '0', "1.000", "", '0'},      // the point becomes the decimal comma
      {G::importo, '0', "1.0000", "", 0},
      {G::importo, '9', "999999999999", "", 0},     // a thirteenth digit of the whole part
      {G::importo, '9', "999.999.999.999", "", '9'},  // the last point becomes the decimal comma
      {G::importo, '9', "", "999.999.999.999,5", 0},
      {G::importo, '1', "", "111.000,5", 0},        // the point could no longer separate thousands
      {G::quantita, '-', "", "4", 0},
      {G::importo, '-', "", "", 0},
      {G::importoConSegno, '-', "", "4", '-'},
      {G::importoConSegno, '-', "4", "", 0},    // only in front
      {G::importoConSegno, '-', "", "-4", 0},
      {G::importo, 'a', "", "", 0},
      {G::importo, '\t', "4", "", 0},
      {G::percentuale, ',', "12", "", ','},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("'") + c.tasto + "' between \"" + c.prima + "\" and \"" + c.dopo + "\"");
    EXPECT_EQ(tastoDigitato(c.genere, QChar(c.tasto), c.prima, c.dopo), QChar(c.atteso));
  }
}

// A paste counts as its keys typed: of several cells only the first; a
// sign or a character the field does not take refuses it all, in words.
TEST(NumeriDigitati, LIncollatoPassaPerITasti) {
  const struct {
    G genere;
    const char* incollato;
    const char* prima;
    const char* testo;
    const char* rifiuto;
  } casi[] = {
      {G::quantita, "4\t25,00", "", "4", ""},
      {G::quantita, "25,00\t4", "", "25,00", ""},
      {G::quantita, "3\r\n4\r\n", "", "3", ""},
      {G::quantita, " 0.750 ", "", "0,750", ""},
      {G::importo, "1.000,50", "", "1.000,50", ""},
      {G::importo, "1.5", "", "1.5", ""},
      {G::quantita, "-4", "", "", "non accetta valori negativi."},
      {G::importo, "-7abc", "", "", "non accetta valori negativi."},
      {G::importoConSegno, "-4", "", "-4", ""},
      {G::importoConSegno, "-4", "1", "", "non accetta «-4»: non è un numero."},
      {G::importo, "1,000.50", "", "", "non accetta «1,000.50»: non è un numero."},
      {G::importo, "7abc", "", "", "non accetta «7abc»: non è un numero."},
      {G::quantita, ",5", "4", ",5", ""},
      {G::quantita, ",5", "4,0", "", "non accetta «,5»: non è un numero."},
      {G::quantita, "\t4", "", "", "accetta un solo valore, e la prima cella incollata è vuota."},
      {G::percentuale, "100,00001", "", "", "non accetta «100,00001»: non è un numero."},
      {G::percentuale, "1000,0000", "", "", "non accetta più di 8 caratteri."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.incollato);
    const TestoIncollato esito = testoIncollato(c.genere, QString::fromUtf8(c.incollato), c.prima, {});
    EXPECT_EQ(esito.testo, QString::fromUtf8(c.testo));
    EXPECT_EQ(esito.rifiuto, QString::fromUtf8(c.rifiuto));
  }
}

// An amount to the cent (a receipt's partial, a refund): a third decimal is
// not taken, typed or pasted, and a text that has one is no value; the
// rest of the rule is the amounts'.
TEST(NumeriDigitati, GliImportiAlCentesimo) {
  EXPECT_EQ(letto(G::importoAlCentesimo, "12,34"), 123400);
  EXPECT_EQ(letto(G::importoAlCentesimo, "1.000,5"), 10005000);
  EXPECT_EQ(letto(G::importoAlCentesimo, "12.5"), 125000);
  EXPECT_EQ(letto(G::importoAlCentesimo, "12,345"), no);
  EXPECT_EQ(letto(G::importoAlCentesimo, "10,0051"), no);
  EXPECT_EQ(letto(G::importoAlCentesimo, "-1"), no);
  EXPECT_EQ(letto(G::importoAlCentesimoConSegno, "-1,01"), -10100);
  EXPECT_EQ(letto(G::importoAlCentesimoConSegno, "-1,005"), no);
  EXPECT_EQ(tastoDigitato(G::importoAlCentesimo, u'5', "12,34", ""), QChar());
  EXPECT_EQ(tastoDigitato(G::importoAlCentesimo, u'4', "12,3", ""), QChar(u'4'));
  EXPECT_EQ(tastoDigitato(G::importoAlCentesimo, u',', "12", "345"), QChar());
  EXPECT_EQ(tastoDigitato(G::importoAlCentesimoConSegno, u'-', "", "4"), QChar(u'-'));
  EXPECT_EQ(testoIncollato(G::importoAlCentesimo, "12,345", "", {}).rifiuto,
            QString::fromUtf8("non accetta «12,345»: non è un numero."));
  EXPECT_EQ(lunghezzaMassima(G::importoAlCentesimo), 18);  // "999.999.999.999,99"
  EXPECT_EQ(lunghezzaMassima(G::importoAlCentesimoConSegno), 19);
}
