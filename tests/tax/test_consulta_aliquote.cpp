/*
 * Compares what the rates viewer shows for a chosen year with what the calculation engine applies
 * for it. A test writes rows into a freshly prepared database, chooses the year on the viewer and
 * checks its texts and bands, in several cases asking the engine the same question. Viewer and
 * engine share the database, the settings object and a clock fixed in 2026, so a setting saved
 * through the viewer reaches the engine. The year is chosen before bands, captions or notes are
 * read, because they depend on it.
 */
#include <gtest/gtest.h>

#include "aliquote_prova.h"
#include "calcolo_ritenute.h"
#include "consulta_aliquote.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"
#include "valori_prova.h"

using namespace brivanto;
using test::euro;

namespace {

// The seeded catalogues: Lombardia (10) and Milano (3986, cadastral code
// F205).
constexpr qint64 lombardia = 10;
constexpr qint64 milano = 3986;

class Aliquote : public ::testing::Test {
 protected:
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  void fascia(const char* tabella, int anno, const char* chiave, QVariant valore, const char* minimo,
              const char* massimo, double aliquota) {
    test::fascia(p, tabella, anno, chiave, valore, minimo, massimo, aliquota);
  }
  // A column name cannot be a bound parameter, so the key column goes into the text with arg()
  // while the values are bound.
  void esenzione(int anno, const char* chiave, QVariant valore, const char* importo, int imponibile) {
    p.esegui(QString("insert into esenzioniCOM (anno, %1, importo, imponibile) values (?, ?, ?, ?)").arg(chiave),
             {anno, valore, euro(importo).valoreSQL(), imponibile});
  }

  // Members are built in the order declared, so the database, settings and clock exist before the
  // viewer that is given them and outlive it.
  test::DatabaseDiProva p{"3.00.000"};
  Impostazioni imp;
  test::OrologioFisso orologio{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
  ConsultaAliquote consulta{*p.db, imp, orologio};
};

}  // namespace

// The 2012 row is marked deleted and must not be offered. The captions follow the year's
// thresholds: 7.500 plus 20.658,28 gives 28.158,28 for 2017, and 10.000 plus the same gives
// 30.658,28 for 2023.
TEST_F(Aliquote, AnniAliquoteIRPEFEDidascalieDelleSoglie) {
  p.esegui("delete from aliquote");  // this test's own years, not the shipped ones
  p.esegui("insert into aliquote (anno, irpef, irpef2, deleted) values (2017, 23, 23, 0), (2023, 23, 25.5, 0), "
           "(2012, 23, 23, 1)");
  EXPECT_EQ(consulta.anni(), (QList<int>{2017, 2023, 2026})) << "the current year is offered without a row";

  consulta.scegliAnno(2017);
  EXPECT_EQ(consulta.imposta(), "23");
  EXPECT_EQ(consulta.didascaliaImposta(), "(importi € 7.500,00 -  € 28.158,28)");
  EXPECT_EQ(consulta.didascaliaAcconto(), "(importi maggiori di  € 28.158,28)");
  consulta.scegliAnno(2023);
  EXPECT_EQ(consulta.acconto(), "25,5");
  EXPECT_EQ(consulta.didascaliaImposta(), "(importi € 10.000,00 -  € 30.658,28)");
  EXPECT_EQ(consulta.didascaliaAcconto(), "(importi maggiori di  € 30.658,28)");
  consulta.scegliAnno(2026);
  // 2026 is offered but has no row, so the rates read as empty text and not as zero.
  EXPECT_EQ(consulta.imposta(), "");
  EXPECT_EQ(consulta.acconto(), "");
}

// A new database comes with the IRPEF rates of the shipped years, which the
// viewer and the engine read alike.
TEST_F(Aliquote, UnDatabaseNuovoHaLeAliquoteIRPEF) {
  const QList<int> anni = consulta.anni();
  EXPECT_EQ(anni.first(), 2000);
  EXPECT_EQ(anni.last(), 2026);
  EXPECT_EQ(anni.size(), 27);
  consulta.scegliAnno(2026);
  EXPECT_EQ(consulta.imposta(), "23");
  EXPECT_EQ(consulta.acconto(), "23");
  QString anno = QStringLiteral("2026");
  EXPECT_TRUE(CalcoloRitenute(*p.db, imp, orologio).caricaAliquoteIRPEF(anno, 0).aliquoteTrovate);
  // A year's newer row, as an update would add it, is the one both read.
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  // Two rows now exist for 2026 and the second rate tells them apart, 23 in the older and 43 in
  // the newer. The year is chosen again after the insert.
  consulta.scegliAnno(2026);
  EXPECT_EQ(consulta.acconto(), "43");
  EXPECT_EQ(CalcoloRitenute(*p.db, imp, orologio).caricaAliquoteIRPEF(anno, 0).aliquotaIRPEF2, Aliquota::percento(43));
}

TEST_F(Aliquote, FasceRegionaliInOrdineEFormatoDellaGriglia) {
  // Inserted out of order and with a row for region 11, so the result must be sorted by lower
  // limit and filtered by region. The rate 1,585 keeps its third decimal, while 1,23 shows two.
  fascia("addREG", 2023, "idREG", lombardia, "28.000", "50.000", 1.72);
  fascia("addREG", 2023, "idREG", lombardia, "0", "15.000", 1.23);
  fascia("addREG", 2023, "idREG", lombardia, "15.000", "28.000", 1.585);
  fascia("addREG", 2023, "idREG", 11, "0", "900.000", 0.9);
  consulta.scegliAnno(2023);
  EXPECT_EQ(consulta.fasceRegionali(lombardia),
            (QList<RigaFascia>{{"1,23 %", "0,00 €", "15.000,00 €"},
                               {"1,585 %", "15.000,00 €", "28.000,00 €"},
                               {"1,72 %", "28.000,00 €", "50.000,00 €"}}));
  consulta.scegliAnno(2025);
  EXPECT_EQ(consulta.fasceRegionali(lombardia).size(), 3) << "the engine's bands of two years before";
  consulta.scegliAnno(2026);
  EXPECT_TRUE(consulta.fasceRegionali(lombardia).isEmpty()) << "three years back the engine finds none";
}

// From 2018 the tables find a comune by its cadastral code, as the engine
// does; up to 2017 by its id. The viewer shows what the engine applies.
TEST_F(Aliquote, FasceComunaliComeLeTrovaIlMotore) {
  fascia("addCOM", 2017, "idCOM", milano, "0", "900.000", 0.8);
  fascia("addCOM", 2023, "codCatastale", "F205", "0", "15.000", 0.5);
  fascia("addCOM", 2023, "codCatastale", "F205", "15.000", "900.000", 0.8);
  fascia("addCOM", 2023, "idCOM", milano, "0", "900.000", 0.2);  // an old-style row the engine ignores
  consulta.scegliAnno(2017);
  // A lone band over the whole range is shown as the words "Aliquota unica" in place of its
  // limits.
  EXPECT_EQ(consulta.fasceComunali(milano), (QList<RigaFascia>{{"0,80 %", "Aliquota", "unica"}}));
  consulta.scegliAnno(2023);
  const QList<RigaFascia> righe = consulta.fasceComunali(milano);
  EXPECT_EQ(righe, (QList<RigaFascia>{{"0,50 %", "0,00 €", "15.000,00 €"}, {"0,80 %", "15.000,00 €", ""}}))
      << "the open upper limit is blank";

  p.esegui("insert into dipendenti (id, IDregione, IDcomune) values (1, ?, ?)", {lombardia, milano});
  CalcoloRitenute calcolo(*p.db, imp, orologio);
  const DatiAddizionale motore = calcolo.datiAddizionale(TipoAddizionale::comunale, 1, 2023, impostaSoglie(2023));
  ASSERT_EQ(motore.fasce.size(), righe.size());
  // The size assertion before the loop keeps the index inside both lists.
  for (qsizetype i = 0; i < righe.size(); ++i) EXPECT_EQ(formatoAliquota(motore.fasce[i].aliquota) + " %", righe[i].aliquota);
}

TEST_F(Aliquote, NotaDellEsenzioneComunale) {
  // The closing word "imponibile" depends on the year: the 2017 row lacks it although both flags
  // are set, the 2018 rows follow the setting, and the 2020 and 2023 rows follow the flag stored
  // with the exemption.
  const struct {
    int anno;
    int imponibile;
    bool opzEsenzComSoglia;
    const char* nota;
  } casi[] = {
      {2017, 1, true, "N.B.: Esenzione fino a € 12.000,00"},
      {2018, 0, false, "N.B.: Esenzione fino a € 12.000,00"},
      {2018, 0, true, "N.B.: Esenzione fino a € 12.000,00 imponibile"},
      {2019, 1, false, "N.B.: Esenzione fino a € 12.000,00"},
      {2020, 1, false, "N.B.: Esenzione fino a € 12.000,00 imponibile"},
      {2023, 0, false, "N.B.: Esenzione fino a € 12.000,00"},
  };
  for (const auto& c : casi) {
    p.esegui("delete from esenzioniCOM");
    p.esegui("delete from addCOM");
    const bool perCodice = c.anno >= 2018;
    fascia("addCOM", c.anno, perCodice ? "codCatastale" : "idCOM", perCodice ? QVariant("F205") : QVariant(milano), "0",
           "900.000", 0.8);
    esenzione(c.anno, perCodice ? "codCatastale" : "idCOM", perCodice ? QVariant("F205") : QVariant(milano), "12.000",
              c.imponibile);
    imp.opzEsenzComSoglia = c.opzEsenzComSoglia;
    consulta.scegliAnno(c.anno);
    EXPECT_EQ(consulta.notaEsenzione(milano), c.nota) << c.anno;
  }
  // The year is not chosen again, so the note must reflect the table at the time of the call. An
  // amount of zero gives an empty note.
  p.esegui("update esenzioniCOM set importo = 0");
  EXPECT_EQ(consulta.notaEsenzione(milano), "");
}

// The first argument ends up in OPZ_CALCOLO and the second in OPZ_SICOM, in the table and in the
// shared settings object alike.
TEST_F(Aliquote, SalvaLeDueImpostazioniDelCalcolo) {
  EXPECT_FALSE(consulta.competenza());
  EXPECT_TRUE(consulta.addizionaleComunale());
  ASSERT_TRUE(consulta.salva(true, false));
  EXPECT_EQ(test::elenco(p.db->connessione(),
                         "select chiave || '=' || valore from setup where chiave <> 'OPZ_GENFIX' order by chiave"),
            "OPZ_CALCOLO=1,OPZ_SICOM=0");
  EXPECT_EQ(imp.opzCalcolo, 1);
  EXPECT_EQ(imp.opzSiCom, 0);
  Impostazioni riletta;
  ASSERT_TRUE(ArchivioImpostazioni(*p.db, riletta).leggiSetup({}, orologio.oggi()));
  EXPECT_TRUE(ConsultaAliquote(*p.db, riletta, orologio).competenza());

  // Without the municipal surcharge the engine computes none.
  fascia("addCOM", 2023, "codCatastale", "F205", "0", "900.000", 0.8);
  p.esegui("insert into dipendenti (id, IDregione, IDcomune) values (1, ?, ?)", {lombardia, milano});
  CalcoloRitenute calcolo(*p.db, imp, orologio);
  const Ritenute r = calcolo.calcolaRitenute(1, "2023", QDate(2023, 5, 1), Money(), euro("12.000"), {}, impostaSoglie(2023));
  EXPECT_EQ(r.addcom, Money());
  // The same calculation object is asked again after the save, so it must read the setting at the
  // call. The 12.000 exceeds the 10.000 exemption of 2023, which leaves a taxable part.
  ASSERT_TRUE(consulta.salva(false, true));
  EXPECT_GT(calcolo.calcolaRitenute(1, "2023", QDate(2023, 5, 1), Money(), euro("12.000"), {}, impostaSoglie(2023)).addcom,
            Money());
}

// The input counts ten-thousandths of a percent, so 12300 is 1,23. A third decimal appears when it
// is not zero, and finer digits are rounded: 1235 is 0,1235 and prints as 0,124.
TEST(FormatoAliquota, DueOTreDecimali) {
  for (const auto& [valore, testo] : std::initializer_list<std::pair<std::int64_t, const char*>>{
           {230000, "23,00"}, {12300, "1,23"}, {9000, "0,90"}, {1230, "0,123"}, {1235, "0,124"}, {0, "0,00"}})
    EXPECT_EQ(formatoAliquota(Aliquota::daDecimillesimi(valore)), testo) << valore;
}

// No municipality or year has been chosen, so cm stays empty and the year is the clock's.
TEST_F(Aliquote, IndirizzoDelDipartimentoDelleFinanze) {
  EXPECT_TRUE(consulta.indirizzoFinanze().endsWith("/addirpef_newDF/sceltaregione.htm?cm=&anno=2026"));
}
