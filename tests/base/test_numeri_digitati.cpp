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
      {"1,000.", no, no},                // a point after a comma is no separator typed last
      {"1,5,", no, no},
      {"1.000.", 10000000, 10000},       // one before any comma is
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
    // A rate reads as a quantity, within 0 to 100.
    const bool diCento = c.quantita && *c.quantita <= 1000000;
    EXPECT_EQ(letto(G::percentuale, c.testo), diCento ? c.quantita : no);
  }
  for (const char* tasso : {"100", "100,0000", "0", "0,0001", "99.9999"})
    EXPECT_TRUE(letto(G::percentuale, tasso)) << tasso;
  for (const char* tasso : {"100,0001", "100.01", "150", "1.250,00", "999.999.999.999,99", "-1"})
    EXPECT_EQ(letto(G::percentuale, tasso), no) << tasso;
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

// A key of a number gets in as typed, the point the decimal comma only
// where it can no longer separate thousands and no decimal separator is
// there yet; any other character stays out. "\0" is a key the field does
// not take.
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
      {G::importo, '.', "12345", "", ','},
      {G::importo, ',', "", "", ','},
      {G::importo, '.', "", "", ','},
      {G::importo, '.', "1", "000", '.'},       // "1000" made "1.000"
      // A text that can be no number stays as typed, never another number.
      {G::quantita, ',', "1.25", "", ','},      // "1.25,": no number
      {G::quantita, '.', "1.25", "", '.'},
      {G::importo, '.', "1,000", "", '.'},      // "1,000.50" key by key
      {G::importo, '.', "1,5", "", '.'},
      {G::importo, '5', "1,5555", "", '5'},     // a fifth decimal
      {G::importo, '9', "999999999999", "", '9'},  // a thirteenth digit
      {G::quantita, '-', "", "4", '-'},         // "-4": refused as typed, not made 4
      {G::importo, '-', "", "", '-'},
      {G::importoConSegno, '-', "", "4", '-'},
      {G::importo, 'a', "", "", 0},
      {G::importo, ' ', "4", "", 0},
      {G::importo, '\t', "4", "", 0},
      {G::percentuale, ',', "12", "", ','},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("'") + c.tasto + "' between \"" + c.prima + "\" and \"" + c.dopo + "\"");
    EXPECT_EQ(tastoDigitato(c.genere, QChar(c.tasto), c.prima, c.dopo), QChar(c.atteso));
  }
}

// A text that is no number of the kind says why, in words that follow the
// field's name; while more typed could still make it one, only once it is
// finished (Enter, a save). A number, or nothing, says nothing.
TEST(NumeriDigitati, IlRifiutoDiceIlPerche) {
  const QString riconosce = "non riconosce «%1» come un numero: la virgola separa i decimali, i punti prima di "
                            "essa le migliaia.";
  const struct {
    G genere;
    const char* testo;
    QString mentre, finito;
  } casi[] = {
      {G::importo, "1,000.50", riconosce.arg("1,000.50"), riconosce.arg("1,000.50")},
      {G::importo, "1,000.", riconosce.arg("1,000."), riconosce.arg("1,000.")},
      {G::quantita, "1.2.3", riconosce.arg("1.2.3"), riconosce.arg("1.2.3")},
      {G::quantita, "-4", "non accetta valori negativi.", "non accetta valori negativi."},
      {G::quantita, "-", "non accetta valori negativi.", "non accetta valori negativi."},
      {G::importoConSegno, "-", "", riconosce.arg("-")},
      {G::importoConSegno, "-4", "", ""},
      {G::importo, "1,55555", "accetta al massimo quattro decimali.", "accetta al massimo quattro decimali."},
      {G::quantita, "1234567890123", "accetta al massimo dodici cifre prima della virgola.",
       "accetta al massimo dodici cifre prima della virgola."},
      {G::percentuale, "150", "accetta solo una percentuale da 0 a 100.", "accetta solo una percentuale da 0 a 100."},
      {G::percentuale, "999.999.999.999,99", "accetta solo una percentuale da 0 a 100.",
       "accetta solo una percentuale da 0 a 100."},
      {G::importo, ",", "", riconosce.arg(",")},
      {G::quantita, "12.500.0", "", riconosce.arg("12.500.0")},  // on the way to "12.500.000,5"
      {G::quantita, "12.500.000,5", "", ""},
      {G::importo, "1.23,50", riconosce.arg("1.23,50"), riconosce.arg("1.23,50")},
      {G::importo, "12.", "", ""},
      {G::importo, "  ", "", ""},
      {G::percentuale, "100", "", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(rifiutoDigitato(c.genere, QString::fromUtf8(c.testo)), c.mentre);
    EXPECT_EQ(rifiutoDigitato(c.genere, QString::fromUtf8(c.testo), true), c.finito);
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
      {G::importoConSegno, "-4", "1", "", "non accetta «1-4»: non è un numero."},
      {G::importo, "1,000.50", "", "", "non accetta «1,000.50»: non è un numero."},
      {G::importo, "7abc", "", "", "non accetta «7abc»: non è un numero."},
      {G::quantita, ",5", "4", ",5", ""},
      // The text the paste would make is named, not the paste.
      {G::quantita, ",5", "4,0", "", "non accetta «4,0,5»: non è un numero."},
      {G::importo, "2,5", "4,00", "", "non accetta «4,002,5»: non è un numero."},
      {G::importo, "5", "1,5555", "", "accetta al massimo quattro decimali."},
      {G::percentuale, "150", "", "", "accetta solo una percentuale da 0 a 100."},
      {G::quantita, "\t4", "", "", "accetta un solo valore, e la prima cella incollata è vuota."},
      {G::percentuale, "100,00001", "", "", "accetta al massimo quattro decimali."},
      {G::percentuale, "1000,0000", "", "", "accetta solo una percentuale da 0 a 100."},
      {G::percentuale, "0000100,00", "", "", "non accetta più di 8 caratteri."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.incollato);
    const TestoIncollato esito = testoIncollato(c.genere, QString::fromUtf8(c.incollato), c.prima, {});
    EXPECT_EQ(esito.testo, QString::fromUtf8(c.testo));
    EXPECT_EQ(esito.rifiuto, QString::fromUtf8(c.rifiuto));
  }
}

// A paste longer than the field holds is refused at once in every kind,
// however long: digits and points pasted as one cell, the field's 64
// characters counted with what it already holds. Up to them the paste is
// read as keys.
TEST(NumeriDigitati, UnIncollatoPiuLungoDelCampoSiRifiutaSubito) {
  const auto volte = [](const char* pezzo, qsizetype lunghezza) {
    return QString::fromLatin1(pezzo).repeated(lunghezza).left(lunghezza);
  };
  for (const G genere : {G::importo, G::importoConSegno, G::quantita, G::percentuale, G::importoAlCentesimo,
                         G::importoAlCentesimoConSegno}) {
    SCOPED_TRACE(int(genere));
    const QString troppo = QStringLiteral("non accetta più di %1 caratteri.").arg(lunghezzaMassima(genere));
    for (const qsizetype lunghezza : {65, 1000, 2000, 5000})
      for (const char* pezzo : {"1.", "1", "a"}) {
        SCOPED_TRACE(std::to_string(lunghezza) + pezzo);
        const TestoIncollato esito = testoIncollato(genere, volte(pezzo, lunghezza), {}, {});
        EXPECT_EQ(esito.testo, QString());
        EXPECT_EQ(esito.rifiuto, troppo);
      }
    EXPECT_EQ(testoIncollato(genere, "12345", volte("1", 60), {}).rifiuto, troppo) << "60 held and 5 pasted";
    EXPECT_EQ(testoIncollato(genere, volte("1", 64), {}, {}).rifiuto,
              "accetta al massimo dodici cifre prima della virgola.")
        << "64: read as keys";
  }
}

// A refusal quotes a short excerpt of what was pasted, from where it went
// wrong: control, invisible and direction characters as blanks, a long
// text cut with "...".
TEST(NumeriDigitati, IlRifiutoDellIncollatoNeCitaUnEstratto) {
  const struct {
    G genere;
    const char* incollato;
    const char* prima;
    const char* rifiuto;
  } casi[] = {
      {G::importo, "12\u202E34", "", "non accetta «12 34»: non è un numero."},
      {G::quantita, "4\u200B5", "", "non accetta «4 5»: non è un numero."},
      {G::quantita, "4\v5", "", "non accetta «4 5»: non è un numero."},
      {G::importo, "Totale: 1.250,00 euro per il mese di marzo", "",
       "non accetta «Totale: 1.250,00 euro pe...»: non è un numero."},
      {G::importo, "1.250,00 euro per il mese di marzo 2026", "",
       "non accetta «1.250,00 euro per il mes...»: non è un numero."},
      {G::importo, ",55,55", "999.999.999.999,9999", "non accetta «...9.999.999.999,9999,55,55»: non è un numero."},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.incollato);
    EXPECT_EQ(testoIncollato(c.genere, QString::fromUtf8(c.incollato), QString::fromUtf8(c.prima), {}).rifiuto,
              QString::fromUtf8(c.rifiuto));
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
  EXPECT_EQ(rifiutoDigitato(G::importoAlCentesimo, u"12,345", false), "accetta al massimo due decimali.");
  EXPECT_EQ(rifiutoDigitato(G::importoAlCentesimo, u"12,3", false), QString());
  EXPECT_EQ(rifiutoDigitato(G::importo, u"12,345", false), QString());
  EXPECT_EQ(rifiutoDigitato(G::importoAlCentesimoConSegno, u"-1,005", true), "accetta al massimo due decimali.");
  EXPECT_EQ(testoIncollato(G::importoAlCentesimo, "12,345", "", {}).rifiuto, "accetta al massimo due decimali.");
  EXPECT_EQ(lunghezzaMassima(G::importoAlCentesimo), 18);  // "999.999.999.999,99"
  EXPECT_EQ(lunghezzaMassima(G::importoAlCentesimoConSegno), 19);
}
