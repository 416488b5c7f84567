#include <gtest/gtest.h>

#include "calcolo_ritenute.h"
#include "dialetto.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"
#include "valori_prova.h"
#include "aliquote_prova.h"

using namespace brivanto;
using test::euro;
using test::perc;

namespace {

QDate d(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }

class RitenuteDB : public ::testing::Test {
 protected:
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
    p.esegui("insert into regions (id, nome) values (9005, 'Lazio')");
    p.esegui("insert into cities (id, nome, codice_catastale) values (9007, 'Roma', 'H501')");
    p.esegui("insert into dipendenti (id, IDregione, IDcomune, ExtraXtuttiCS) values (1, 9005, 9007, 1)");
    p.esegui("insert into contratti (id, idDip, idCentro, deleted) values (10, 1, 1, 0), (11, 1, 2, 0), (12, 1, 1, 1)");
  }
  void ricevuta(qint64 id, qint64 contratto, const char* dataPag, int annoRif, const char* totale, int deleted = 0) {
    p.esegui("insert into ricevute (id, idContratto, idDip, dataPag, annoRif, totCompenso, deleted) "
             "values (?, ?, 1, ?, ?, ?, ?)",
             {id, contratto, dataPag, annoRif, euro(totale).valoreSQL(), deleted});
  }
  void fascia(const char* tabella, int anno, const char* chiave, QVariant valore, const char* minimo,
              const char* massimo, double aliquota) {
    test::fascia(p, tabella, anno, chiave, valore, minimo, massimo, aliquota);
  }

  test::DatabaseDiProva p{"3.00.000"};
  Impostazioni imp;
  test::OrologioFisso orologio{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
  CalcoloRitenute calcolo{*p.db, imp, orologio};
};

}  // namespace

TEST_F(RitenuteDB, TotaleDellAnno) {
  ricevuta(1, 10, "2023-01-15", 2023, "1.000");
  ricevuta(2, 11, "2023-02-15", 2023, "2.000");
  ricevuta(3, 10, "2023-03-15", 2022, "400");
  ricevuta(4, 10, "2023-05-15", 2023, "800");           // after the payment date
  ricevuta(5, 10, "2023-02-20", 2023, "5.000", 1);      // deleted receipt
  ricevuta(6, 12, "2023-02-01", 2023, "7.000");         // deleted contract
  ricevuta(7, 10, "2022-12-31", 2023, "300");           // paid the year before
  const QDate pagamento = d("2023-04-30");
  EXPECT_EQ(calcolo.totaleAnnuo(1, 2023, pagamento, {}), euro("3.400"));
  EXPECT_EQ(calcolo.totaleAnnuo(1, 2023, pagamento, {1, 2}), euro("1.400"));
  imp.opzCalcolo = 1;
  EXPECT_EQ(calcolo.totaleAnnuo(1, 2023, pagamento, {}), euro("3.300"));
  imp.opzCalcolo = 0;
  p.esegui("update dipendenti set ExtraXtuttiCS = 0 where id = 1");
  EXPECT_EQ(calcolo.totaleAnnuo(1, 2023, pagamento, {1, 0}), euro("1.400"));
  p.esegui("update dipendenti set ExtraXtuttiCS = 1 where id = 1");
  EXPECT_EQ(calcolo.totaleAnnuo(1, 2023, pagamento, {1, 0}), euro("3.400"));
  EXPECT_EQ(calcolo.totaleAnnuo(2, 2023, pagamento, {}), Money());
}

// One fixture, each row a question on it, worked out by hand. Contract 10 is
// of centre 1, 11 of centre 2, 12 of centre 1 but deleted; 13 belongs to
// collaborator 2, who has no row of his own.
TEST_F(RitenuteDB, TotaleDellAnnoCasiAMano) {
  p.esegui("insert into contratti (id, idDip, idCentro, deleted) values (13, 2, 1, 0)");
  ricevuta(1, 10, "2023-01-15", 2023, "1.000");
  ricevuta(2, 10, "2023-03-10", 2023, "2.000");
  ricevuta(3, 10, "2023-03-11", 2023, "4.000");
  ricevuta(4, 10, "2023-01-10", 2022, "8.000");        // December's work, paid in January
  ricevuta(5, 10, "2023-02-01", 2023, "16.000", 1);    // deleted receipt
  ricevuta(6, 12, "2023-02-01", 2023, "32.000");       // deleted contract
  ricevuta(7, 11, "2023-02-15", 2023, "64.000");       // the other centre
  ricevuta(8, 13, "2023-02-01", 2023, "128.000");      // another collaborator's contract
  ricevuta(9, 10, "2024-01-10", 2023, "256.000");      // paid the year after
  ricevuta(10, 10, "2022-12-20", 2023, "512.000");     // paid the year before
  const struct {
    const char* nome;
    qint64 idDip;
    QVariant tuttiICentri;
    int opzCalcolo;
    RicevutaInCalcolo ricevuta;
    const char* dataPag;
    int annoRif;
    const char* attesa;
  } casi[] = {
      {"il giorno del pagamento conta", 1, 0, 0, {1, 0}, "2023-03-10", 2023, "11.000"},
      {"il giorno dopo no", 1, 0, 0, {1, 0}, "2023-03-09", 2023, "9.000"},
      {"fino al giorno dopo", 1, 0, 0, {1, 0}, "2023-03-11", 2023, "15.000"},
      {"la ricevuta in modifica non conta", 1, 0, 0, {1, 2}, "2023-03-10", 2023, "9.000"},
      {"tutti i centri", 1, 1, 0, {1, 0}, "2023-03-10", 2023, "75.000"},
      {"tutti i centri quando il campo è nullo", 1, QVariant(), 0, {1, 0}, "2023-03-10", 2023, "75.000"},
      {"solo il centro corrente", 1, 0, 0, {2, 0}, "2023-03-10", 2023, "64.000"},
      {"per anno di riferimento", 1, 0, 1, {1, 0}, "2023-03-10", 2023, "515.000"},
      {"per anno di riferimento, pagato l'anno dopo", 1, 0, 1, {1, 0}, "2024-01-20", 2023, "775.000"},
      {"per anno del pagamento", 1, 0, 0, {1, 0}, "2024-01-20", 2024, "256.000"},
      {"senza riga del collaboratore: tutti i centri", 2, 0, 0, {2, 0}, "2023-03-10", 2023, "128.000"},
  };
  for (const auto& c : casi) {
    p.esegui("update dipendenti set ExtraXtuttiCS = ? where id = 1", {c.tuttiICentri});
    imp.opzCalcolo = qint16(c.opzCalcolo);
    EXPECT_EQ(calcolo.totaleAnnuo(c.idDip, c.annoRif, d(c.dataPag), c.ricevuta), euro(c.attesa)) << c.nome;
  }
}

TEST_F(RitenuteDB, AliquoteIRPEF) {
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2023, 23, 25), (2026, 23, 43)");
  QString anno = "2023";
  AliquoteIRPEF a = calcolo.caricaAliquoteIRPEF(anno, 1);
  EXPECT_TRUE(a.aliquoteTrovate);
  EXPECT_EQ(a.aliquotaIRPEF2, perc("25"));
  anno = "2030";
  a = calcolo.caricaAliquoteIRPEF(anno, 1);
  EXPECT_FALSE(a.aliquoteTrovate);
  EXPECT_EQ(a.aliquotaIRPEF, perc("23"));
  EXPECT_EQ(a.aliquotaIRPEF2, perc("23"));
  anno = "";
  a = calcolo.caricaAliquoteIRPEF(anno, 1);
  EXPECT_EQ(anno, "2026");
  EXPECT_EQ(a.aliquotaIRPEF2, perc("43"));
  // A personal rate of 0 is no rate: the year's row is used.
  p.esegui("update dipendenti set IRPEFperson = '0' where id = 1");
  anno = "2023";
  a = calcolo.caricaAliquoteIRPEF(anno, 1);
  EXPECT_TRUE(a.aliquoteTrovate);
  EXPECT_EQ(a.aliquotaIRPEF, perc("23"));
  EXPECT_EQ(a.aliquotaIRPEF2, perc("25"));
  p.esegui("update dipendenti set IRPEFperson = '27' where id = 1");
  anno = "2030";
  a = calcolo.caricaAliquoteIRPEF(anno, 1);
  EXPECT_TRUE(a.aliquoteTrovate);
  EXPECT_EQ(a.aliquotaIRPEF, perc("27"));
  EXPECT_EQ(a.aliquotaIRPEF2, perc("27"));
}

TEST_F(RitenuteDB, FasceDellUltimoAnnoEntroDueAnni) {
  const Soglie s = impostaSoglie(2023);
  fascia("addREG", 2021, "idREG", 9005, "0", "15.000", 1.23);
  fascia("addREG", 2021, "idREG", 9005, "15.000", "50.000", 1.73);
  fascia("addREG", 2021, "idREG", 9006, "0", "50.000", 3.33);
  DatiAddizionale r = calcolo.datiAddizionale(TipoAddizionale::regionale, 1, 2023, s);
  ASSERT_EQ(r.fasce.size(), 2);
  EXPECT_EQ(r.fasce[1].aliquota, perc("1,73"));
  EXPECT_EQ(calcolo.residenza().nomeRegioneAdd, "Lazio");
  EXPECT_TRUE(calcolo.datiAddizionale(TipoAddizionale::regionale, 1, 2024, s).fasce.isEmpty());

  // Municipal bands: by the comune's id up to 2017, by cadastral code after.
  fascia("addCOM", 2017, "idCOM", 9007, "0", "999.999", 0.5);
  fascia("addCOM", 2018, "codCatastale", "h501", "0", "999.999", 0.9);
  EXPECT_EQ(calcolo.datiAddizionale(TipoAddizionale::comunale, 1, 2017, s).fasce[0].aliquota, perc("0,5"));
  EXPECT_EQ(calcolo.datiAddizionale(TipoAddizionale::comunale, 1, 2019, s).fasce[0].aliquota, perc("0,9"));
  EXPECT_EQ(calcolo.residenza().nomeComuneAdd, "Roma");

  // A personal rate is used as it is, 0 included; no collaborator, nothing.
  p.esegui("update dipendenti set addREG = '0' where id = 1");
  r = calcolo.datiAddizionale(TipoAddizionale::regionale, 1, 2023, s);
  EXPECT_EQ(r.personale, perc("0"));
  p.esegui("update dipendenti set addREG = '  ' where id = 1");
  EXPECT_FALSE(calcolo.datiAddizionale(TipoAddizionale::regionale, 1, 2023, s).personale);
  EXPECT_FALSE(calcolo.datiAddizionale(TipoAddizionale::regionale, 99, 2023, s).collaboratore);
  EXPECT_FALSE(calcolo.datiAddizionale(TipoAddizionale::regionale, 0, 2023, s).collaboratore);
}

TEST_F(RitenuteDB, EsenzioneComunaleInnalzata) {
  const struct {
    int anno;
    int imponibile;
    bool opzione;
    const char* attesa;
  } casi[] = {{2021, 1, false, "15.000"}, {2021, 0, false, "5.000"}, {2019, 1, false, "5.000"},
              {2019, 0, true, "15.000"}, {2017, 0, true, "5.000"},
              {2020, 1, false, "15.000"},  // first year of the taxable-income mark
              {2018, 0, true, "15.000"},   // first year of the per-installation option
              {2021, 1, true, "15.000"}};  // both: raised once
  for (const auto& c : casi) {
    p.esegui("delete from esenzioniCOM");
    p.esegui("delete from addCOM");
    const bool perCodice = c.anno > 2017;
    fascia("addCOM", c.anno, perCodice ? "codCatastale" : "idCOM", perCodice ? QVariant("H501") : QVariant(9007), "0",
           "999.999", 0.8);
    p.esegui(QString("insert into esenzioniCOM (anno, %1, importo, imponibile) values (?, ?, ?, ?)")
                 .arg(perCodice ? "codCatastale" : "idCOM"),
             {c.anno, perCodice ? QVariant("H501") : QVariant(9007), euro("5.000").valoreSQL(), c.imponibile});
    imp.opzEsenzComSoglia = c.opzione;
    const Soglie s = impostaSoglie(c.anno);
    EXPECT_EQ(calcolo.datiAddizionale(TipoAddizionale::comunale, 1, c.anno, s).esenzione,
              euro(c.attesa))
        << c.anno << " " << c.imponibile << " " << c.opzione;
  }
}

// The look-back takes the latest year with bands, and the exemption of that
// same year; whether it is raised depends on the reference year.
TEST_F(RitenuteDB, FasceEdEsenzioneDellAnnoTrovato) {
  const Soglie s = impostaSoglie(2021);
  fascia("addREG", 2020, "idREG", 9005, "0", "999.999", 1.5);
  fascia("addREG", 2019, "idREG", 9005, "0", "999.999", 1.9);
  EXPECT_EQ(calcolo.datiAddizionale(TipoAddizionale::regionale, 1, 2021, s).fasce.value(0).aliquota, perc("1,5"));

  fascia("addCOM", 2019, "codCatastale", "H501", "0", "999.999", 0.8);
  p.esegui("insert into esenzioniCOM (anno, codCatastale, importo, imponibile) values (2019, 'H501', ?, 1)",
           {euro("5.000").valoreSQL()});
  p.esegui("insert into esenzioniCOM (anno, codCatastale, importo, imponibile) values (2021, 'H501', ?, 0)",
           {euro("9.000").valoreSQL()});
  const DatiAddizionale c = calcolo.datiAddizionale(TipoAddizionale::comunale, 1, 2021, s);
  EXPECT_EQ(c.fasce.value(0).aliquota, perc("0,8"));
  EXPECT_EQ(c.esenzione, euro("15.000"));
  EXPECT_EQ(calcolo.datiAddizionale(TipoAddizionale::comunale, 1, 2019, impostaSoglie(2019)).esenzione,
            euro("5.000"));
}

TEST_F(RitenuteDB, CalcoloCompletoDalDatabase) {
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2023, 23, 25)");
  fascia("addREG", 2023, "idREG", 9005, "0", "15.000", 1.23);
  fascia("addCOM", 2023, "codCatastale", "H501", "0", "999.999", 0.8);
  ricevuta(1, 10, "2023-02-15", 2023, "8.000");
  ricevuta(2, 10, "2023-03-15", 2023, "4.000");
  const Soglie s = impostaSoglie(2023);
  // The receipt being edited does not count in its own year.
  const auto r = calcolo.calcolaRitenute(1, "2023", d("2023-03-15"), Money(), euro("4.000"), {1, 2}, s);
  EXPECT_EQ(r.testo(), "460-0-24,6-0-16-0-2000-0");
  EXPECT_TRUE(r.addRegTrovata);
  EXPECT_TRUE(r.addComTrovata);

  imp.opzSiCom = 0;
  const auto senzaComunale = calcolo.calcolaRitenute(1, "2023", d("2023-03-15"), Money(), euro("4.000"), {1, 2}, s);
  EXPECT_EQ(senzaComunale.addcom, Money());
  EXPECT_EQ(senzaComunale.addreg, euro("24,6"));
}

// Hand-worked through the tables: earlier receipts 11.000, exemption 2.000 on
// taxable income raised to 12.000, gross 2.000, IRPEF 23 / 27.
TEST_F(RitenuteDB, ConguaglioDellEsenzioneDalDatabase) {
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2023, 23, 27)");
  fascia("addREG", 2023, "idREG", 9005, "0", "15.000", 1.23);
  fascia("addCOM", 2023, "codCatastale", "H501", "0", "15.000", 0.5);
  fascia("addCOM", 2023, "codCatastale", "H501", "15.000", "999.999", 0.6);
  p.esegui("insert into esenzioniCOM (anno, codCatastale, importo, imponibile) values (2023, 'H501', ?, 1)",
           {euro("2.000").valoreSQL()});
  ricevuta(1, 10, "2023-02-15", 2023, "5.000");
  ricevuta(2, 11, "2023-03-15", 2023, "6.000");
  const auto r =
      calcolo.calcolaRitenute(1, "2023", d("2023-04-15"), Money(), euro("2.000"), {1, 0}, impostaSoglie(2023));
  EXPECT_EQ(r.testo(), "460-0-24,6-0-15-0-2000-0");
  EXPECT_EQ(r.testiCom(1).importi,
            QString::fromUtf8("5,00 (Conguaglio prec. esenzione a € 12.000,00);10,00;"));
}

// A personal rate is read as the card's field reads it, a percentage whose
// point is the decimal comma, rates of earlier releases as before; one that
// is no rate from 0 to 100 is named for the callers' question, the tables
// applying in its place. A gross of 12.000,00 in 2026 taxes 2.000,00.
TEST_F(RitenuteDB, AliquotePersonaliComeLeLeggeLaScheda) {
  p.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  p.esegui("update dipendenti set cognome = 'D`Amico', nome = 'Mario' where id = 1");
  const struct {
    const char* irpef;
    const char* addREG;
    const char* attesa;     // IRPEF of the first bracket
    const char* regionale;  // the regional surcharge
    QString illeggibili;
  } casi[] = {
      {"1.250", "1,5", "25", "30", ""},  // 1,25 %, as the engine read it before
      {"12.500", "0.9", "250", "18", ""},
      {"1,25", "0", "25", "0", ""},
      {"1.000,5", "1,5", "460", "30", "D'AMICO MARIO (IRPEF «1.000,5»)"},
      {"150", "-1", "460", "0", "D'AMICO MARIO (IRPEF «150», addizionale regionale «-1»)"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.irpef);
    p.esegui("update dipendenti set IRPEFperson = ?, addREG = ? where id = 1", {c.irpef, c.addREG});
    const Ritenute w =
        calcolo.calcolaRitenute(1, "2026", d("2026-12-10"), {}, euro("12000"), {1, 0}, impostaSoglie(2026));
    EXPECT_EQ(w.irpef, euro(c.attesa));
    EXPECT_EQ(w.addreg, euro(c.regionale));
    EXPECT_EQ(calcolo.aliquoteIlleggibili(), c.illeggibili);
  }
}
