#include <gtest/gtest.h>

#include "legame_tag.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

struct CasoSalvataggio {
  char tipo;
  const char* testo;
  QVariant atteso;  // invalid: the text is refused
};

const QVariant nullo = QVariant(QMetaType::fromType<QString>());

}  // namespace

TEST(LegameTag, LeggeGruppoTipoEColonna) {
  const auto t = leggiTag("2DdataFineEFF");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->gruppo, u'2');
  EXPECT_EQ(t->tipo, u'D');
  EXPECT_EQ(t->colonna, "dataFineEFF");
  EXPECT_FALSE(leggiTag("1T"));
  EXPECT_FALSE(leggiTag("1T  "));
  EXPECT_FALSE(leggiTag(""));
}

TEST(LegameTag, ValoreSalvatoDiOgniTipo) {
  const CasoSalvataggio casi[] = {
      {'D', "1/2/2020", QString("2020-02-01")},
      {'D', "01/02/2020", QString("2020-02-01")},
      {'D', "  ", nullo},
      {'D', "31/02/2020", QVariant()},
      {'D', "ieri", QVariant()},
      {'V', "1.234,50", qint64(12345000)},
      {'V', "", qint64(0)},
      {'V', ",", qint64(0)},
      {'V', "12,345,6", QVariant()},
      {'S', "0,5", qint64(5000)},
      {'S', "1,000.50", QVariant()},
      // Hours: the point is the decimal comma, and no sign.
      {'Q', "1.250", qint64(12500)},
      {'Q', "1.250,00", qint64(12500000)},
      {'Q', "", qint64(0)},
      {'Q', "-1", QVariant()},
      // A rate is stored as the number it reads, which the tax engine reads
      // the same.
      {'P', "1.250", QString("1,25")},
      {'P', "12.500", QString("12,5")},
      {'P', " 23 ", QString("23")},
      {'P', "", QString("")},
      {'P', "1.000,5", QVariant()},
      {'P', "150", QVariant()},
      {'I', "", 0},
      {'I', " 42 ", qint64(42)},
      {'N', "2,5", 2.5},
      {'I', "4 2", QVariant()},
      {'T', "  D'Amico ", QString("D`Amico")},
      {'C', "Nicolo\u0300", QString::fromUtf8("Nicolò")},
      {'C', "Rossi', deleted='1", QString("Rossi`, deleted=`1")},
      {'x', " libero ", QString("libero")},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(1, c.tipo) + " " + c.testo);
    const auto v = valoreDaTesto(QChar(c.tipo), QString::fromUtf8(c.testo));
    if (!c.atteso.isValid()) {
      EXPECT_FALSE(v);
      continue;
    }
    ASSERT_TRUE(v);
    EXPECT_EQ(v->isNull(), c.atteso.isNull());
    EXPECT_EQ(v->toString(), c.atteso.toString());
  }
}

TEST(LegameTag, TestoMostratoDiOgniTipo) {
  EXPECT_EQ(testoDaValore(u'D', QString("2020-02-01")), "01/02/2020");
  EXPECT_EQ(testoDaValore(u'V', qint64(12345000)), "1.234,50");
  EXPECT_EQ(testoDaValore(u'S', qint64(12345000)), "1234,50");
  EXPECT_EQ(testoDaValore(u'S', qint64(12345678)), "1234,5678");
  EXPECT_EQ(testoDaValore(u'S', qint64(10000)), "1,00");
  // A REAL column (a rate, a quantity) holds the nearest binary number:
  // 0.57 is 0.56999..., shown as the four decimals it stands for.
  EXPECT_EQ(testoDaValore(u'S', 0.57), "0,57");
  EXPECT_EQ(testoDaValore(u'S', -0.57), "-0,57");
  EXPECT_EQ(testoDaValore(u'S', 1.005), "1,005");
  EXPECT_EQ(testoDaValore(u'N', 2.5), "2,5");
  EXPECT_EQ(testoDaValore(u'I', 7), "7");
  EXPECT_EQ(testoDaValore(u'T', QString("  Rossi ")), "Rossi");
  EXPECT_EQ(testoDaValore(u'Q', qint64(12500)), "1,25");
  // A rate an earlier release stored as typed shows as the engine reads it;
  // one it cannot read shows as it is, for the field to refuse.
  EXPECT_EQ(testoDaValore(u'P', QString("1.250")), "1,25");
  EXPECT_EQ(testoDaValore(u'P', QString("23")), "23");
  EXPECT_EQ(testoDaValore(u'P', 1.5), "1,5");
  EXPECT_EQ(testoDaValore(u'P', QString("1.000,5")), "1.000,5");
}

TEST(LegameTag, CodiciDiUnaLettera) {
  EXPECT_EQ(codiceCarattere("B"), 66);
  EXPECT_EQ(codiceCarattere(""), -1);
  EXPECT_EQ(testoDaCodice(65).toString(), "A");
  // Nothing selected (or the blank entry) writes ''.
  EXPECT_EQ(testoDaCodice(-1).toString(), "");
}

TEST(LegameTag, FiltroDeiTasti) {
  struct Caso {
    char tipo;
    char tasto;
    const char* testo;
    int atteso;
  } casi[] = {
      {'C', '\'', "D", '`'},  {'c', 'x', "", 'x'},   {'I', '5', "", '5'},  {'I', '-', "", '-'},
      {'I', ',', "", 0},      {'S', '.', "", ','},   {'S', '.', "1,", '.'}, {'S', ',', "12,5", ','},
      {'S', 'a', "", 0},      {'D', '/', "", '/'},   {'D', '.', "", 0},    {'T', ':', "", ':'},
      {'T', '.', "", '.'},    {'T', '/', "", 0},     {'E', '@', "", '@'},  {'E', '_', "", '_'},
      {'E', ' ', "", 0},      {'E', '+', "", 0},     {'Z', '1', "", 0},    {'I', 8, "12", 8},
      {'Q', '.', "1", '.'},   {'Q', '-', "", '-'},   {'P', 'x', "", 0},
      {'F', '+', "", '+'},    {'F', '3', "+39", '3'}, {'F', ' ', "06", ' '}, {'F', '/', "06", '/'},
      {'F', 'a', "06", 0},    {'F', '\'', "", 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(1, c.tipo) + " '" + std::string(1, c.tasto) + "' after \"" + c.testo + "\"");
    EXPECT_EQ(filtraTasto(QChar(c.tipo), c.tasto, c.testo), c.atteso);
  }
}

// A point or comma typed into an amount gets in as typed, the point judged
// on the text it makes: the key lands between what is before and after it,
// a selection typed over already gone. It is the decimal comma where it can
// no longer separate thousands and the text has none yet; a second decimal
// separator stays as typed, and the text is then no number.
TEST(LegameTag, IlSeparatoreDiUnImportoSiGiudicaSulTestoCheNasce) {
  struct Caso {
    char tasto;
    const char* prima;
    const char* dopo;
    int atteso;
  } casi[] = {
      {',', "", "", ','},         // "3,00" wholly selected, then ",5"
      {'.', "", "", ','},         // the same with the point
      {',', "4", "", ','},        // "4,00" with ",00" selected
      {',', "25", "", ','},       // "25,00" with ",00" selected
      {'.', "4", "", '.'},        // may yet be "4.000"
      {'.', "12", "", '.'},
      {'.', "1.000", "", '.'},    // "1.000.000" on the way
      {',', "1.000", "", ','},    // "1.000,50" as the program writes it
      {',', "12.5", "", ','},     // the point is already the decimal comma: no number
      {'.', "12.5", "", '.'},
      {'.', "12345", "", ','},    // five digits: no thousands point
      {'.', "-", "", ','},
      {'.', "1,5", "", '.'},
      {',', "1", "0,00", ','},    // a second comma in the middle
      {'.', "1", "000", '.'},     // "1000" made "1.000"
      {',', "", "3,00", ','},     // in front of a comma
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("'") + c.tasto + "' between \"" + c.prima + "\" and \"" + c.dopo + "\"");
    EXPECT_EQ(filtraTasto(u'S', c.tasto, c.prima, c.dopo), c.atteso);
  }
}

TEST(LegameTag, IstruzioniConValoriLegatiEColonneVere) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  const QSqlDatabase db = p.db->connessione();
  const QList<CampoSalvato> campi{{"COGNOME", QString("Rossi', deleted='1")}, {"dnascita", nullo}};

  const auto ins = istruzioneInsert(db, "dipendenti", campi);
  ASSERT_TRUE(ins);
  EXPECT_EQ(ins->sql, "insert into dipendenti (cognome, dnascita) values (?, ?)");
  ASSERT_TRUE(p.db->strSQL3.esegui(ins->sql, ins->valori));
  const qint64 id = p.db->ultimoID("dipendenti");
  EXPECT_EQ(p.valore("select cognome from dipendenti where id = ?", {id}).toString(), "Rossi', deleted='1");
  EXPECT_EQ(p.valore("select deleted from dipendenti where id = ?", {id}).toInt(), 0);

  const auto upd = istruzioneUpdate(db, "dipendenti", {{"nome", QString("Anna")}}, "id", id);
  ASSERT_TRUE(upd);
  EXPECT_EQ(upd->sql, "update dipendenti set nome = ? where id = ?");

  // A column the table lacks never reaches the SQL.
  EXPECT_FALSE(istruzioneInsert(db, "dipendenti", {{"nome) values ('x'); --", 1}}));
  EXPECT_FALSE(istruzioneUpdate(db, "dipendenti", campi, "id; drop table x", id));
  EXPECT_FALSE(istruzioneInsert(db, "tabellaInesistente", campi));
  // A group without fields gives nothing to run.
  const auto vuota = istruzioneInsert(db, "dipendenti", {});
  ASSERT_TRUE(vuota);
  EXPECT_TRUE(vuota->sql.isEmpty());
}
