/*
 * Checks how RecordCU builds one fixed-length record of the telematic file. Values are appended in
 * order: first the positional ones, each at a stated position and width, then the coded fields of
 * 24 characters from position 90 on. A value that does not fit does not throw; the record keeps
 * the reason and chiudi() returns it in place of the text. A position out of sequence throws at
 * once, being an error of the calling code. On success chiudi() pads the record to 1897
 * characters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "cp1252.h"
#include "cu_campi.h"
#include "valori_prova.h"

using namespace brivanto;
using test::euro;

namespace {

// The value of the non-positional field number `n` (from 0) of a record.
QString valoreCampo(const QString& record, int n) { return record.mid(89 + 24 * n, 24); }

// A record whose positional part ends at position 89.
RecordCU recordConCampi() {
  RecordCU r('D');
  // The type letter takes position 1 and 88 blanks take 2 to 89, so the next write must be at 90.
  r.spazi(2, 88);
  return r;
}

}  // namespace

// The text is trimmed, put in capitals and padded on the right: "FORLÌ È" plus three blanks fills
// positions 2 to 11. The number is padded with zeros to "00042" in 12 to 16. A date is accepted
// with slashes or as eight bare digits and takes eight characters either way, so the fixed "01"
// lands on 33 and 34.
TEST(RecordCU, IValoriPosizionaliSonoInMaiuscoloAllineatiEDiLunghezzaFissa) {
  RecordCU r('B');
  r.testo(2, 10, QString::fromUtf8("  Forlì è "), "comune");
  r.numero(12, 5, 42, "numero");
  r.data(17, "05/03/2020", "data");
  r.data(25, "15032020", "data");
  r.fisso(33, u"01");
  const auto record = r.chiudi();
  ASSERT_TRUE(record) << record.motivo().toStdString();
  EXPECT_EQ(record->size(), 1897);
  EXPECT_EQ(record->left(34), QString::fromUtf8("BFORLÌ È   000420503202015032020") + "01");
  // Accented capitals must come out as one byte each in Windows-1252, or the record would grow in
  // the file.
  EXPECT_EQ(aCp1252(record->mid(1, 7)), "FORL\xCC \xC8");
  EXPECT_EQ(record->mid(34).trimmed(), "");
  // A field where the table does not put it is a mistake of the program.
  EXPECT_THROW(r.numero(40, 2, 1, "numero"), std::logic_error);
}

TEST(RecordCU, UnTestoLungoProsegueConIlPiuEUnAltroCampo) {
  RecordCU r = recordConCampi();
  // 26 characters, a blank at the 17th: the blank stays after the "+".
  r.campoTesto("DA001007", "Piazza Garibaldi Anita 101", "indirizzo");
  // The first field holds 16 characters; each later one gives its first place to the "+" and holds
  // 15. The 40 characters split into 16, 15 and 9.
  r.campoTesto("DA001004", "abcdefghijklmnopqrstuvwxyz0123456789ABCD", "testo di 40");
  r.campoTesto("DA001009", "   ", "vuoto");
  const auto record = r.chiudi();
  ASSERT_TRUE(record) << record.motivo().toStdString();
  // Two fields for the address and three for the long text; the blank text writes none, not even
  // its code.
  EXPECT_EQ(r.campi(), 5);
  EXPECT_EQ(valoreCampo(*record, 0), "DA001007PIAZZA GARIBALDI");
  EXPECT_EQ(valoreCampo(*record, 1), "DA001007+ ANITA 101     ");
  EXPECT_EQ(valoreCampo(*record, 2), "DA001004ABCDEFGHIJKLMNOP");
  EXPECT_EQ(valoreCampo(*record, 3), "DA001004+QRSTUVWXYZ01234");
  EXPECT_EQ(valoreCampo(*record, 4), "DA001004+56789ABCD      ");
  EXPECT_EQ(valoreCampo(*record, 5).trimmed(), "");
}

TEST(RecordCU, ImportiDateCifreEAnni) {
  RecordCU r = recordConCampi();
  r.campoImporto("AU001004", euro("1.234,56"), "lordo");
  // Amounts of zero or less write no field, and the test is made after rounding to the cent:
  // 0,0049 becomes zero and is left out, while 0,005 becomes 0,01 and stays.
  r.campoImporto("AU001005", euro("0"), "zero");
  r.campoImporto("AU001009", euro("-5"), "negativo");
  r.campoImporto("AU001010", euro("0,0049"), "sotto il centesimo");
  r.campoImporto("AU001011", euro("0,005"), "mezzo centesimo");
  // Thirteen digits, the comma and two decimals fill the 16 characters exactly, so this is the
  // largest amount that fits.
  r.campoImporto("AU001012", euro("9.999.999.999.999,99"), "il massimo");
  r.campoData("DA002005", "07/09/1985", "nascita");
  // Unlike a zero amount or a blank text, an empty date still writes its code, followed by 16
  // blanks.
  r.campoData("DA003001", "", "data vuota");
  r.campoCifra("DA003002", 1, "firma");
  r.campoAnno("AU001002", " 2018 ", "anno");
  const auto record = r.chiudi();
  ASSERT_TRUE(record) << record.motivo().toStdString();
  EXPECT_EQ(valoreCampo(*record, 0), "AU001004         1234,56");
  EXPECT_EQ(valoreCampo(*record, 1), "AU001011            0,01");
  EXPECT_EQ(valoreCampo(*record, 2), "AU0010129999999999999,99");
  EXPECT_EQ(valoreCampo(*record, 3), "DA002005        07091985");
  EXPECT_EQ(valoreCampo(*record, 4), "DA003001                ");
  EXPECT_EQ(valoreCampo(*record, 5), "DA003002               1");
  EXPECT_EQ(valoreCampo(*record, 6), "AU001002            2018");
  // Ten calls, less the three amounts left out.
  EXPECT_EQ(r.campi(), 7);
}

// Each case spoils a fresh record with one call, or one loop of calls, and compares the whole
// message, so the wording, the field name and the quoted value are all fixed here.
TEST(RecordCU, UnValoreCheNonEntraERifiutatoColNomeDelCampo) {
  struct Caso {
    const char* nome;
    std::function<void(RecordCU&)> scrivi;
    const char* motivo;
  };
  // The width is checked on the text in capitals, which is why "ROSSINI" is quoted so. Positions
  // count from 1 after trimming: in " Rossi😀 " the emoji is sixth, and when several characters are
  // bad the first is named. The line break counts as one character, ninth after "Via Roma". The
  // largest number follows from the width, 99 for two digits. The amount refused needs 14 digits
  // plus ",00", 17 characters against 16.
  const std::vector<Caso> casi = {
      {"testo lungo", [](RecordCU& r) { r.testo(90, 5, "Rossini", "cognome"); },
       "il campo \"cognome\" supera i 5 caratteri: \"ROSSINI\""},
      {"fuori da Windows-1252", [](RecordCU& r) { r.campoTesto("DA002002", QString::fromUtf8("Ωmega"), "cognome"); },
       "il campo \"cognome\" contiene il carattere \"Ω\" (posizione 1), che il file telematico non ammette"},
      // The character is quoted as typed: the whole surrogate pair of an
      // emoji, the whole sequence one sees, the letter with its combining
      // accent, the small letter whose capital the file lacks; its place
      // counts the characters one sees.
      {"emoji", [](RecordCU& r) { r.campoTesto("DA002002", QString::fromUtf8(" Rossi😀 "), "cognome"); },
       "il campo \"cognome\" contiene il carattere \"😀\" (posizione 6), che il file telematico non ammette"},
      {"emoji dopo un'altra", [](RecordCU& r) { r.testo(90, 20, QString::fromUtf8("A😀B🎉"), "nome"); },
       "il campo \"nome\" contiene il carattere \"😀\" (posizione 2), che il file telematico non ammette"},
      {"sequenza di emoji", [](RecordCU& r) { r.testoTagliato(90, 3, QString::fromUtf8("Bo👍🏽no"), "nome"); },
       "il campo \"nome\" contiene il carattere \"👍🏽\" (posizione 3), che il file telematico non ammette"},
      {"accento combinato", [](RecordCU& r) { r.campoTesto("DA002006", QString::fromUtf8("Ao\u030Ast"), "comune"); },
       "il campo \"comune\" contiene il carattere \"o\u030A\" (posizione 2), che il file telematico non ammette"},
      // A letter under a pile of combining marks: the mark refused alone.
      {"segni sovrapposti", [](RecordCU& r) { r.testo(90, 20, "A" + QString(40, QChar(0x0301)), "nome"); },
       "il campo \"nome\" contiene il carattere \"\u0301\" (posizione 1), che il file telematico non ammette"},
      {"maiuscola fuori codice", [](RecordCU& r) { r.campoTesto("DA001007", QString::fromUtf8("5 µm"), "indirizzo"); },
       "il campo \"indirizzo\" contiene il carattere \"µ\" (posizione 3), che il file telematico non ammette"},
      {"a capo", [](RecordCU& r) { r.campoTesto("DA001007", "Via Roma\r\n12", "indirizzo"); },
       "il campo \"indirizzo\" contiene un a capo o un carattere di controllo (posizione 9)"},
      {"numero largo", [](RecordCU& r) { r.numero(90, 2, 100, "codice carica"); },
       "il campo \"codice carica\" deve essere un numero da 0 a 99: 100"},
      {"numero negativo", [](RecordCU& r) { r.numero(90, 5, -1, "progressivo"); },
       "il campo \"progressivo\" deve essere un numero da 0 a 99999: -1"},
      {"data impossibile", [](RecordCU& r) { r.data(90, "31/02/2020", "data dell'impegno"); },
       "il campo \"data dell'impegno\" non è una data gg/mm/aaaa: \"31/02/2020\""},
      {"data senza zeri", [](RecordCU& r) { r.campoData("DA002005", "1/2/1980", "nascita"); },
       "il campo \"nascita\" non è una data gg/mm/aaaa: \"1/2/1980\""},
      {"importo enorme", [](RecordCU& r) { r.campoImporto("AU001004", euro("10.000.000.000.000"), "lordo"); },
       "il campo \"lordo\" è troppo grande per il file: 10.000.000.000.000,00"},
      {"codice di due cifre", [](RecordCU& r) { r.campoCifra("AU001006", 12, "codice"); },
       "il campo \"codice\" deve essere una cifra da 0 a 9: 12"},
      {"anno di due cifre", [](RecordCU& r) { r.campoAnno("AU001002", "19", "anno"); },
       "il campo \"anno\" deve essere un anno di quattro cifre: \"19\""},
      {"76 campi", [](RecordCU& r) { for (int i = 0; i < 76; ++i) r.campoCifra("DA003002", 1, "firma"); },
       "i campi sono 76, ma nel record ne stanno al massimo 75"},
  };
  for (const Caso& c : casi) {
    RecordCU r = recordConCampi();
    c.scrivi(r);
    // The 76 fields too are reported here, with the full count, so fields past the limit are still
    // counted.
    const auto record = r.chiudi();
    ASSERT_FALSE(record) << c.nome;
    EXPECT_EQ(record.motivo(), QString::fromUtf8(c.motivo)) << c.nome;
  }
  // 75 fields fill the record to position 1889.
  RecordCU pieno = recordConCampi();
  for (int i = 0; i < 75; ++i) pieno.campoCifra("DA003002", 1, "firma");
  const auto record = pieno.chiudi();
  ASSERT_TRUE(record) << record.motivo().toStdString();
  // The 75th field has index 74 and starts at 89 + 24 * 74 = 1865.
  EXPECT_EQ(record->mid(1865, 24), "DA003002               1");
  // The last eight characters, up to 1897, are too few for another field and stay blank.
  EXPECT_EQ(record->mid(1889), QString(8, u' '));
}
