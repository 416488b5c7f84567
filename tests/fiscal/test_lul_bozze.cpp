#include <gtest/gtest.h>

#include "lul_bozze.h"
#include "lul_prova.h"

using namespace brivanto;

namespace {

QDate d(int a, int m, int g) { return QDate(a, m, g); }

}  // namespace

TEST(BozzaLUL, CopiaRicevutaCollaboratoreECentroComeSiStampano) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);
  // 400,00 less IRPEF 1,00 and the deductions 10,00, 3,00 and 2,00, plus
  // a refund of 5,00.
  f.esegui("update ricevute set periodoRif = ' dal 1 al 31 ', TrattFP = ?, percTrattFP = 2.5, TrattGA = ?, "
           "TrattVarie = ?, rimborso = ?, netto = ?, irpef = ?, extra = ? where id = ?",
           {Money::daEuro(10).valoreSQL(), Money::daEuro(3).valoreSQL(), Money::daEuro(2).valoreSQL(),
            Money::daEuro(5).valoreSQL(), Money::daCentesimi(38900).valoreSQL(), Money::daEuro(1).valoreSQL(),
            Money::daEuro(1000).valoreSQL(), id});
  f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
           "values (?, 2, 1, 0, 1, 0)",
           {id});
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 9, 0), EsitoBozzaLUL::creata);
  const QString pagina = f.colonna(
      "select Nominativo || '|' || codFiscale || '|' || Periodo || '|' || DataInizio || '|' || DataFine || '|' || "
      "DataNascita || '|' || indirizzo || '|' || regione || '|' || comune || '|' || Qualifica || '|' || stato || "
      "'|' || NumeroLUL || '|' || idINAILprofilo || '|' || mese || '|' || anno || '|' || StampaData || ' ' || "
      "StampaOra || '|' || idUtente from LibroUnico");
  EXPECT_EQ(pagina.toStdString(),
            "D`ANGELO ANNA|DNGNNA90E57L219X|Marzo 2026\r\ndal 1 al 31|01/01/2026|31/12/2026|17/05/1990|Corso Francia "
            "10 - 20138 - Milano (MI)|Cod. Ter.\r\n10|Cod. Cat.\r\nF205|Co.Co.Co.\r\nSport.Dil.|C|0|9|3|2026|14/12/2026 "
            "09:30|3");
  EXPECT_EQ(f.colonna("select ragioneSociale from LibroUnico").toStdString(),
            "Polisportiva Nord ASD\r\nVia dello Sport 1\r\n20121 Milano (MI)\r\nP.IVA 01234567890\r\nCodice fiscale "
            "91234567890");
  EXPECT_EQ(f.colonna("select totLordo || '|' || totTrattenute || '|' || totNetto || '|' || ImpostaIRPEF || '|' || "
                      "CompensiEXTRA || '|' || ProgCorrisposto || '|' || Accredito from LibroUnico")
                .toStdString(),
            "400,00|16,00|389,00|1,00|1.000,00|400,00|Bonifico bancario su c/c IT60X0542811101000000123456");
  EXPECT_EQ(f.colonna("select descrizione || '|' || Tipo || '|' || Base || '|' || qta || '|' || Competenza || '|' || "
                      "trattenuta from LibroUnico_voci order by id")
                .toStdString(),
            "Istruttore (Nuoto - ID CONI: 123)|C|100,00|4,00|400,00|,Allenatore|C|0,00|1,00|0,00|,"
            "Trattenute Fondo Pensione|T||2,5%||10,00,Trattenute Garanzie Accessorie|T||||3,00,"
            "Trattenute varie|T||||2,00");
  EXPECT_EQ(f.colonna("select idLUL from ricevute"), f.colonna("select id from LibroUnico"));
}

TEST(BozzaLUL, IlCollaboratoreELaRicevutaSonoGliStessi) {
  // A receipt whose contract names someone else (data moved by hand or by
  // an import): the page is the receipt's collaborator's, as the screen
  // lists it and as its progressives sum, never another person's name on
  // his amounts.
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);
  f.esegui("update contratti set idDip = 2 where id = 1");
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::creata);
  EXPECT_EQ(f.colonna("select idDip || '|' || Nominativo || '|' || codFiscale || '|' || ProgCorrisposto from "
                      "LibroUnico")
                .toStdString(),
            "1|D`ANGELO ANNA|DNGNNA90E57L219X|400,00");
}

TEST(BozzaLUL, UnaNuovaBozzaSostituisceLaVecchiaConLeSueVoci) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);
  const qint64 altra = f.ricevuta(2, 3, d(2026, 3, 10), 100);
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::creata);
  ASSERT_EQ(creaBozzaLUL(f.contesto(), altra, "C", 1, 0), EsitoBozzaLUL::creata);
  const QString prima = f.colonna("select idLUL from ricevute where id = " + QString::number(id));
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::creata);
  const QString seconda = f.colonna("select idLUL from ricevute where id = " + QString::number(id));
  EXPECT_NE(prima, seconda);
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico where idRicevuta = " + QString::number(id)), "1");
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico_voci where idLUL = " + prima), "0");
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico_voci"), "2") << "the other receipt's page is untouched";
  ASSERT_EQ(eliminaBozzaLUL(f.contesto(), id), EsitoRimozioneLUL::rimossa);
  EXPECT_EQ(f.colonna("select idLUL from ricevute where id = " + QString::number(id)), "0");
  EXPECT_EQ(f.colonna("select idRicevuta from LibroUnico"), QString::number(altra));
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico_voci"), "1");
}

TEST(BozzaLUL, PagineVidimateEAnnullateRestano) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);
  f.esegui("insert into LibroUnico (id, idRicevuta, stato, NumeroLUL, idINAILprofilo) values (50, ?, 'V', 7, 1)",
           {id});
  f.esegui("update ricevute set idLUL = 50");
  EXPECT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::vidimata);
  EXPECT_EQ(eliminaBozzaLUL(f.contesto(), id), EsitoRimozioneLUL::rifiutata);
  EXPECT_EQ(f.colonna("select count(*) || ' ' || max(idLUL) from ricevute"), "1 50");
  // Once cancelled the receipt gets a new draft; the cancelled page stays
  // and its draft cannot be removed.
  f.esegui("update LibroUnico set stato = 'A'");
  f.esegui("update ricevute set idLUL = 0");
  EXPECT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::creata);
  EXPECT_EQ(f.colonna("select stato from LibroUnico order by stato"), "A,C");
  EXPECT_EQ(eliminaBozzaLUL(f.contesto(), id), EsitoRimozioneLUL::rifiutata);
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico"), "2");
}

TEST(BozzaLUL, UnaRicevutaSenzaComuneNonScriveNulla) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(4, 3, d(2026, 3, 10), 400);
  f.esegui("update ricevute set idLUL = 0 where id = ?", {id});
  EXPECT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::datiMancanti);
  EXPECT_EQ(creaBozzaLUL(f.contesto(), 999, "C", 1, 0), EsitoBozzaLUL::datiMancanti);
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico") + f.colonna("select count(*) from LibroUnico_voci"), "00");
}

TEST(BozzaLUL, UnaBozzaNonScrittaLasciaTuttoComEra) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::creata);
  const QString prima = f.colonna("select id from LibroUnico");
  test::rifiutaScritture(f.c.db.connessione(), "LibroUnico_voci", "insert");
  EXPECT_EQ(creaBozzaLUL(f.contesto(), id, "C", 1, 0), EsitoBozzaLUL::nonScritta);
  EXPECT_EQ(f.colonna("select id from LibroUnico"), prima);
  EXPECT_EQ(f.colonna("select idLUL from ricevute"), prima);
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico_voci"), "1");
}

TEST(ProgressiviLUL, SommanoLAnnoDelCollaboratoreAlCentroFinoAllaRicevuta) {
  test::DatiLUL f;
  const qint64 a = f.ricevuta(1, 1, d(2026, 1, 31), 100);
  const qint64 b = f.ricevuta(1, 2, d(2026, 2, 28), 200);
  const qint64 stessoGiorno = f.ricevuta(1, 2, d(2026, 2, 28), 50);
  f.ricevuta(5, 2, d(2026, 2, 1), 1000);  // another centre
  f.ricevuta(1, 12, d(2025, 12, 31), 1000);  // another year
  const qint64 tardiva = f.ricevuta(1, 1, d(2026, 1, 15), 7);  // stored later, paid earlier
  f.esegui("update ricevute set imponibile = 10000, imponibile2 = 20000, irpef = 1000, irpef2 = 2000, addreg = 100, "
           "addreg2 = 200, addcom = 10, addcom2 = 20");
  f.esegui("update ricevute set extra = ? where id = ?", {Money::daEuro(5000).valoreSQL(), b});
  struct Caso {
    qint64 id;
    QDate dataPag;
    const char* atteso;
  } casi[] = {
      {a, d(2026, 1, 31), "100,00-3,00-0,30-0,03-0,00-100,00"},
      {b, d(2026, 2, 28), "300,00-6,00-0,60-0,06-0,01-5.300,00"},
      {stessoGiorno, d(2026, 2, 28), "350,00-9,00-0,90-0,09-0,01-350,00"},
      {tardiva, d(2026, 1, 15), "7,00-3,00-0,30-0,03-0,00-7,00"},
      {a, d(2025, 6, 1), "0-0-0-0-0-0"},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(calcolaProgressiviLUL(f.c.db, c.id, 1, c.dataPag, 1).toStdString(), c.atteso) << c.id;
}

TEST(TestiLUL, VociEAccredito) {
  EXPECT_EQ(descrizioneVoceLUL("Istruttore", "Nuoto", 123), "Istruttore (Nuoto - ID CONI: 123)");
  EXPECT_EQ(descrizioneVoceLUL("Istruttore", "generica", 0), "Istruttore");
  EXPECT_EQ(descrizioneVoceLUL("Istruttore", "generica", 9), "Istruttore (generica - ID CONI: 9)");
  const QString iban = "IT60X0542811101000000123456";
  struct Caso {
    const char* pagamento;
    const char* preferito;
    QString atteso;
  } casi[] = {
      {" a ", "B", "Assegno"},
      {"", "B", "Bonifico bancario su c/c " + iban},
      {"X", "c", "Contanti"},
      {"", "", ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(accreditoLUL(c.pagamento, c.preferito, iban), c.atteso) << c.pagamento;
}

// A line shows its base as it was worked out, to the four decimals a unit
// of a net is kept to, and its quantity to the decimals it is kept to, only
// where that base times the quantity gives the amount to the cent: a
// quantity stored rounded, a share of many units between two steps of its
// unit or a line paid by its amount alone would show a product that was
// not paid.
TEST(BozzaLUL, LaQuantitaPerLaBaseDaLaCompetenza) {
  test::DatiLUL f;
  const qint64 id = f.ricevuta(1, 3, d(2026, 3, 10), 400);  // its line: 4 × 100,00
  const struct {
    qint64 base;  // ten-thousandths
    double qta;
    qint64 competenza;  // cents
  } righe[] = {{310000, 2.0161, 6250}, {310000, 2.02, 6250}, {333300, 3, 10000}, {140000, 2.555, 3577},
               {250000, 0.25, 625},
               // The exact product rounded once: 37,24495 is 37,24, not 37,2450 and then 37,25.
               {155000, 2.4029, 3724}, {5000, 0.1499, 7}, {189000, 1.0082, 1905}, {227500, 1.0389, 2363},
               {255000, 1.0049, 2562},
               // Units of a net: the base to the ten-thousandth gives the amount, rounded to the cent it would not.
               {271929, 110, 299122}, {283367, 3, 8501}, {311690, 10, 31169}, {201299, 160, 322078},
               // 160 hours whose share lies between two steps of the unit: 27,1929 × 160 is 4.350,86.
               {271929, 160, 435087}, {0, 1, 5000}};
  for (const auto& r : righe)
    f.esegui("insert into qualRic (idRicevuta, idQualifica, idDisciplina, compUnitario, qtaPrestazioni, totCompenso) "
             "values (?, 1, 1, ?, ?, ?)",
             {id, Money::daDecimillesimi(r.base).valoreSQL(), r.qta, Money::daCentesimi(r.competenza).valoreSQL()});
  ASSERT_EQ(creaBozzaLUL(f.contesto(), id, "C", 9, 0), EsitoBozzaLUL::creata);
  EXPECT_EQ(f.colonna("select Base || '|' || qta || '|' || Competenza from LibroUnico_voci where Tipo = 'C' "
                      "order by id")
                .toStdString(),
            "100,00|4,00|400,00,31,00|2,0161|62,50,31,00||62,50,33,33||100,00,14,00|2,555|35,77,25,00|0,25|6,25,"
            "15,50|2,4029|37,24,0,50|0,1499|0,07,18,90|1,0082|19,05,22,75|1,0389|23,63,25,50|1,0049|25,62,"
            "27,1929|110,00|2.991,22,28,3367|3,00|85,01,31,169|10,00|311,69,20,1299|160,00|3.220,78,"
            "27,1929||4.350,87,0,00||50,00");
}
