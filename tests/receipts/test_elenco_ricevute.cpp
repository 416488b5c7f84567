// The receipts screen's list on a real database: surname ranges, the
// month's contracts in force with their rows, groups and stored receipts,
// the pre-fill, quantities and partials, ticks, and the listing's refusals.
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "dialetto.h"
#include "elenco_ricevute.h"

using namespace brivanto;

namespace {

TEST(FasceAlfabeto, SogliePerNumeroDiContratti) {
  const struct {
    int contratti;
    QStringList fasce;
  } casi[] = {
      {1, {}},
      {50, {}},
      {51, {"Dalla A alla K", "Dalla L alla V", "Dalla W alla Z"}},
      {60, {"Dalla A alla K", "Dalla L alla V", "Dalla W alla Z"}},
      {126, {"Dalla A alla I", "Dalla J alla R", "Dalla S alla Z"}},
      {331, {"Dalla A alla C", "Dalla D alla F", "Dalla G alla I", "Dalla J alla L", "Dalla M alla O",
             "Dalla P alla R", "Dalla S alla U", "Dalla V alla X", "Dalla Y alla Z"}},
  };
  for (const auto& k : casi) {
    QStringList testi;
    for (const FasciaAlfabeto& f : fasceAlfabeto(k.contratti)) testi << f.testo();
    EXPECT_EQ(testi, k.fasce) << k.contratti;
  }
}

TEST(FasceAlfabeto, InizialeSenzaMaiuscoleNeAccenti) {
  const QList<FasciaAlfabeto> f = fasceAlfabeto(60);
  const struct {
    const char* cognome;
    int fascia;
  } casi[] = {{"élodie", 0}, {"Élodie", 0}, {"kappa", 0}, {"Lazzari", 1}, {"vitali", 1},
              {"Zoe", 2},    {"zoe", 2},    {"Walter", 2}, {"D`Angelo", 0}, {"`Orso", 1}, {"", 0}};
  for (const auto& k : casi) {
    const QString cognome = QString::fromUtf8(k.cognome);
    for (int i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].contiene(cognome), i == k.fascia) << k.cognome << " " << i;
  }
}

// The fixture's centre with hourly rows listed in March 2026: contract 1
// (sports, row 1 at 15,00 and row 4 at 25,00) and contract 2
// (administrative, row 2 at 500,00) of Anna D'Angelo.
struct Elenco : test::DatiRicevute {
  Elenco() {
    esegui("update qualContr set idUMcompenso = 1");
    esegui("update contratti set compLordo = 1");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso, "
           "idUMcompenso) values (4, 1, 1, 2, 1, 1, 250000, 1)");
    esegui("update contratti set totQualifiche = 2 where id = 1");
  }
  FiltriRicevute filtri(qint64 tipo = 1) {
    FiltriRicevute f;
    f.anno = 2026;
    f.mese = 3;
    f.idCentro = 1;
    f.siglaCentro = QStringLiteral("NORD");
    f.idTipoContratto = tipo;
    f.tipoContratto = QStringLiteral("Sportivo");
    f.dataPag = QStringLiteral("10/04/2026");
    return f;
  }
  // Lists with the attendance question answered so, letting go of what
  // was typed.
  ElencoRicevute& elenca(const FiltriRicevute& f, bool precompila = false) {
    c.interazione.risposte = e.datiDigitati() ? QList<bool>{true, precompila} : QList<bool>{precompila};
    c.interazione.voci.clear();
    esito = e.visualizza(f);
    return e;
  }
  QStringList messaggi() const {
    QStringList m;
    for (const auto& v : c.interazione.voci) m << v.testo;
    return m;
  }
  ElencoRicevute e{contesto()};
  EsitoAzione<> esito = Fatto{};
};

TEST(ElencoRicevute, RigheRaggruppatePerContratto) {
  Elenco f;
  f.esegui("update qualContr set idSede = 1");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(f.esito) << f.messaggi().join('|').toStdString();
  ASSERT_EQ(e.righe().size(), 2);
  ASSERT_EQ(e.gruppi().size(), 1);
  EXPECT_TRUE(e.righe()[0].primaDelContratto);
  EXPECT_FALSE(e.righe()[1].primaDelContratto);
  EXPECT_EQ(e.righe()[0].riga.nominativo, "D`ANGELO Anna");
  EXPECT_EQ(e.righe()[1].riga.compenso, Money::daEuro(25));
  EXPECT_EQ(e.righe()[0].riga.parziale, Money());
  EXPECT_FALSE(e.righe()[0].riga.spuntata);
  EXPECT_EQ(e.gruppi()[0].righe, 2);
  EXPECT_EQ(e.gruppi()[0].idRicevuta, 0);
  EXPECT_EQ(f.messaggi().first(), "Vuoi utilizzare le presenze o i compensi registrati per ogni collaboratore nel "
                                  "periodo selezionato (solo per le ricevute ancora da creare)?");
}

TEST(ElencoRicevute, RifiutiENessunContratto) {
  Elenco f;
  FiltriRicevute senzaData = f.filtri();
  senzaData.dataPag = QStringLiteral("31/02/2026");
  f.elenca(senzaData);
  EXPECT_EQ(f.esito.focus(), "tDataPag");
  EXPECT_EQ(f.messaggi(), QStringList{"Indicare la data di pagamento."});

  FiltriRicevute senzaTipo = f.filtri(0);
  f.elenca(senzaTipo);
  EXPECT_EQ(f.esito.focus(), "cTipiContratto");

  FiltriRicevute aprile2027 = f.filtri();
  aprile2027.anno = 2027;
  ElencoRicevute& e = f.elenca(aprile2027);
  EXPECT_FALSE(f.esito);
  EXPECT_EQ(f.messaggi().last(), "Non ci sono ricevute da emettere in base ai parametri selezionati!");
  EXPECT_TRUE(e.righe().isEmpty());
  EXPECT_EQ(e.assegni() + e.bonifici() + e.contanti(), 0);
}

// A contract is paid for every month it is live on at least one day.
TEST(ElencoRicevute, ContrattoCessatoAMetaMese) {
  Elenco f;
  f.esegui("update contratti set dataFineEFF = '2026-03-15', dataCessazione = '2026-03-15' where id = 1");
  FiltriRicevute marzo = f.filtri();
  EXPECT_EQ(f.elenca(marzo).righe().size(), 2);
  FiltriRicevute aprile = f.filtri();
  aprile.mese = 4;
  f.elenca(aprile);
  EXPECT_EQ(f.messaggi().last(), "Non ci sono ricevute da emettere in base ai parametri selezionati!");
  f.esegui("update contratti set inizio = '2026-03-31', dataFineEFF = '2026-06-30' where id = 1");
  EXPECT_EQ(f.elenca(marzo).righe().size(), 2);
}

// "Netto" lists every contract not marked gross: the column's default 0
// and any other value; "Lordo" only those marked 1.
TEST(ElencoRicevute, NettoOLordoDelContratto) {
  Elenco f;
  FiltriRicevute netto = f.filtri(2), lordo = f.filtri(2);
  netto.netto = true;
  for (const char* valore : {"0", "2", "-1"}) {
    f.esegui(QStringLiteral("update contratti set compLordo = %1 where id = 2").arg(QLatin1String(valore)));
    EXPECT_EQ(f.elenca(netto).righe().size(), 1) << valore;
    f.elenca(lordo);
    EXPECT_FALSE(f.esito) << valore;
  }
}

TEST(ElencoRicevute, FasciaDelCognome) {
  Elenco f;
  f.esegui("update dipendenti set cognome = 'élodie' where id = 1");
  f.e.preparaFasce(0);
  ASSERT_TRUE(f.e.fasce().isEmpty());
  // 60 live contracts today make the ranges.
  if (const QString sql = dialetto::allineaContatore(f.c.db.motore(), QStringLiteral("contratti")); !sql.isEmpty())
    f.esegui(sql);
  for (int i = 0; i < 60; ++i)
    f.esegui("insert into contratti (idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF) values "
             "(2, 1, 1, '2026-01-01', '2027-06-30', '2027-06-30')");
  f.e.preparaFasce(1);
  ASSERT_EQ(f.e.fasce().size(), 3);
  FiltriRicevute primaFascia = f.filtri(), ultima = f.filtri();
  primaFascia.fascia = 0;
  ultima.fascia = 2;
  EXPECT_EQ(f.elenca(primaFascia).righe().size(), 2);
  f.elenca(ultima);
  EXPECT_FALSE(f.esito);
  f.esegui("update dipendenti set cognome = 'Zoe' where id = 1");
  EXPECT_EQ(f.elenca(ultima).righe().size(), 2);
}

TEST(ElencoRicevute, QuantitaEParziali) {
  Elenco f;
  ElencoRicevute& e = f.elenca(f.filtri());
  // 12 × 25,00 on the second row: 300,00, and the whole contract ticked.
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("12")));
  EXPECT_EQ(e.righe()[1].riga.parziale, Money::daEuro(300));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(300));
  EXPECT_TRUE(e.righe()[0].riga.spuntata);
  EXPECT_TRUE(e.righe()[1].riga.spuntata);
  EXPECT_TRUE(e.memorizzaAbilitata());
  // 37,50 on unit 25,00 is 1,50 of it.
  ASSERT_TRUE(e.impostaParziale(1, QStringLiteral("37,50")));
  EXPECT_DOUBLE_EQ(e.righe()[1].riga.quantita, 1.5);
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, *Money::leggi(u"37,50"));
  // Nought everywhere: unticked, total 0,00.
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("0")));
  EXPECT_FALSE(e.righe()[0].riga.spuntata);
  EXPECT_FALSE(e.righe()[1].riga.spuntata);
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money());
  EXPECT_FALSE(e.impostaQuantita(1, QStringLiteral("dodici")));
  // A row paid by the amount alone counts once.
  f.esegui("update qualContr set compenso = 0 where id = 1");
  f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaParziale(0, QStringLiteral("100")));
  EXPECT_DOUBLE_EQ(e.righe()[0].riga.quantita, 1);
}

// A row without a unit amount is paid by its amount alone: it counts one
// when it pays something and none when it does not, whatever the other
// rows of the contract pay; typing in one row leaves the others' counts.
TEST(ElencoRicevute, UnaRigaPagataSoloDallImportoContaPerSe) {
  Elenco f;
  f.esegui("update qualContr set compenso = 0");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_EQ(e.righe().size(), 2);
  const struct {
    int riga;
    const char* parziale;
    double prima, seconda;
  } passi[] = {
      {0, "100", 1, 0},  // the row of 0 after a paid row stays at 0
      {1, "50", 1, 1},
      {1, "0", 1, 0},
      {0, "0", 0, 0},
      {1, "20,50", 0, 1},
  };
  for (const auto& p : passi) {
    ASSERT_TRUE(e.impostaParziale(p.riga, QString::fromUtf8(p.parziale))) << p.parziale;
    EXPECT_DOUBLE_EQ(e.righe()[0].riga.quantita, p.prima) << p.riga << ": " << p.parziale;
    EXPECT_DOUBLE_EQ(e.righe()[1].riga.quantita, p.seconda) << p.riga << ": " << p.parziale;
  }
}

// A partial and a refund are to the cent, as the receipt stores them: a
// text with a third decimal is not taken and the row keeps its value.
TEST(ElencoRicevute, CompensoERimborsoAlCentesimo) {
  Elenco f;
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaParziale(1, QStringLiteral("12,34")));
  EXPECT_FALSE(e.impostaParziale(1, QStringLiteral("12,345")));
  EXPECT_EQ(e.righe()[1].riga.parziale, *Money::leggi(u"12,34"));
  ASSERT_TRUE(e.impostaRimborso(1, QStringLiteral("-1,01")));
  EXPECT_FALSE(e.impostaRimborso(1, QStringLiteral("10,005")));
  EXPECT_EQ(e.righe()[1].riga.rimborso, *Money::leggi(u"-1,01"));
}

// A quantity typed on one row leaves alone the amount typed on a row of the
// same contract without a unit amount, and storing pays both.
TEST(ElencoRicevute, UnaQuantitaNonCancellaLImportoDiUnAltraRiga) {
  Elenco f;
  f.esegui("update qualContr set compenso = 250000 where id = 1");
  f.esegui("update qualContr set compenso = 0 where id = 4");
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_EQ(e.righe().size(), 2);
  ASSERT_TRUE(e.impostaParziale(1, QStringLiteral("100")));
  ASSERT_TRUE(e.impostaQuantita(0, QStringLiteral("2")));
  EXPECT_EQ(e.righe()[0].riga.parziale, Money::daEuro(50));
  EXPECT_EQ(e.righe()[1].riga.parziale, Money::daEuro(100));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(150));
  f.c.interazione.risposte = {true};
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  ASSERT_EQ(esito.idMemorizzate.size(), 1) << f.messaggi().join('|').toStdString();
  EXPECT_EQ(f.colonna(QStringLiteral("select totCompenso from ricevute where id = %1").arg(esito.idMemorizzate[0])),
            QString::number(Money::daEuro(150).decimillesimi()));
}

// What is typed in one row stays as typed whatever another row of the
// contract gets: a partial keeps its cents, a quantity its decimals.
TEST(ElencoRicevute, LaRigaDigitataRestaComeDigitata) {
  Elenco f;
  f.esegui("update qualContr set compenso = ? where id = 1", {Money::daEuro(1200).valoreSQL()});
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_EQ(e.righe().size(), 2);
  ASSERT_TRUE(e.impostaParziale(0, QStringLiteral("1000")));
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("2")));
  EXPECT_EQ(e.righe()[0].riga.parziale, Money::daEuro(1000));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(1050));
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("2,4029")));
  ASSERT_TRUE(e.impostaParziale(0, QStringLiteral("900")));
  EXPECT_DOUBLE_EQ(e.righe()[1].riga.quantita, 2.4029);
  EXPECT_EQ(e.righe()[1].riga.parziale, *Money::leggi(u"60,07"));  // 60,0725
}

// A base by a quantity is the exact product rounded once to the cent, on
// the screen and in what storing writes; 37,24495 is 37,24, not 37,2450
// and then 37,25.
TEST(ElencoRicevute, BasePerQuantitaArrotondataUnaVolta) {
  const struct {
    const char *base, *quantita, *parziale;
  } casi[] = {{"15,50", "2,4029", "37,24"}, {"0,50", "0,1499", "0,07"},   {"18,90", "1,0082", "19,05"},
              {"22,75", "1,0389", "23,63"}, {"25,50", "1,0049", "25,62"}, {"25,50", "0,0049", "0,12"},
              {"15,50", "2,4026", "37,24"}, {"25,00", "0,0002", "0,01"}};
  for (const auto& k : casi) {
    Elenco f;
    f.esegui("update qualContr set compenso = ? where id = 1", {Money::leggi(QString::fromUtf8(k.base))->valoreSQL()});
    f.esegui("update dipendenti set idRegione = 0, idComune = 0");
    f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    ElencoRicevute& e = f.elenca(f.filtri());
    ASSERT_TRUE(e.impostaQuantita(0, QString::fromUtf8(k.quantita))) << k.quantita;
    const Money atteso = *Money::leggi(QString::fromUtf8(k.parziale));
    EXPECT_EQ(e.righe()[0].riga.parziale, atteso) << k.base << " x " << k.quantita;
    f.c.interazione.risposte = {true};
    const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
    ASSERT_EQ(esito.idMemorizzate.size(), 1) << f.messaggi().join('|').toStdString();
    const QString n = QString::number(atteso.decimillesimi());
    EXPECT_EQ(f.colonna(QStringLiteral("select r.totCompenso || '|' || q.totCompenso from ricevute r join qualRic q "
                                       "on q.idRicevuta = r.id where r.id = %1 and q.idQualContr = 1")
                            .arg(esito.idMemorizzate[0])),
              n + u'|' + n)
        << k.base << " x " << k.quantita;
  }
}

// A quantity whose partial would not fit in an amount is refused with a
// message naming the field, and one too long to read is not taken: the row
// keeps what it had, never a wrapped amount.
TEST(ElencoRicevute, UnaQuantitaFuoriMisuraERifiutata) {
  Elenco f;
  // A quantity takes at most twelve digits: the row's base is a thousand
  // million euro so that eleven of them overflow.
  f.esegui("update qualContr set compenso = ? where id = 4", {Money::daEuro(1'000'000'000).valoreSQL()});
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("4")));
  f.c.interazione.voci.clear();
  EXPECT_FALSE(e.impostaQuantita(1, QStringLiteral("99999999999")));
  EXPECT_EQ(f.messaggi(), QStringList({"La quantità indicata nel campo \"Q.tà\" dà un compenso troppo grande: non "
                                       "è stata accettata."}));
  EXPECT_FALSE(e.impostaQuantita(1, QStringLiteral("922337203685478")));
  for (const RigaSchermoRicevute& s : e.righe()) EXPECT_GE(s.riga.parziale, Money());
  EXPECT_DOUBLE_EQ(e.righe()[1].riga.quantita, 4);
  EXPECT_EQ(e.righe()[1].riga.parziale, Money::daEuro(4'000'000'000));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(4'000'000'000));
}

// An agreed net too large for the search of its gross stops that receipt
// with the reason, before anything of it is written; nothing wraps and
// nothing escapes the run.
TEST(ElencoRicevute, ImportiTroppoGrandiPerIlCalcoloNonSiMemorizzano) {
  Elenco f;
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("update contratti set compLordo = 0");
  // Typed amounts stop at twelve digits, where the search still fits: the
  // row's stored amount comes from older data.
  f.esegui("update qualContr set compenso = ? where id = 4", {Money::daEuro(900'000'000'000'000).valoreSQL()});
  FiltriRicevute netto = f.filtri();
  netto.netto = true;
  ElencoRicevute& e = f.elenca(netto);
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("1")));
  f.c.interazione.risposte = {true, true};  // the confirmation, and no surcharges of the residence
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  EXPECT_TRUE(esito.idMemorizzate.isEmpty());
  EXPECT_EQ(esito.nonMemorizzate, QStringList({"D'ANGELO Anna: gli importi sono troppo grandi per essere calcolati."}));
  EXPECT_EQ(f.colonna("select count(*) from ricevute"), "0");
}

// Ticks go to the whole contract; printing is offered only for a ticked
// contract that has its receipt, storing only for one still to store.
TEST(ElencoRicevute, SpuntaDelContrattoETutte) {
  Elenco f;
  f.esegui("update contratti set idTipoContratto = 1 where id = 2");
  f.salva(f.nuova(2, QDate(2026, 4, 5), 3, 500));
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_EQ(e.gruppi().size(), 2);
  ASSERT_NE(e.gruppi()[1].idRicevuta, 0);
  EXPECT_FALSE(e.stampaAbilitata());
  e.spunta(0, true);
  EXPECT_TRUE(e.righe()[1].riga.spuntata);
  EXPECT_FALSE(e.righe()[2].riga.spuntata);
  EXPECT_FALSE(e.stampaAbilitata()) << "the ticked contract has no receipt to print";
  EXPECT_TRUE(e.memorizzaAbilitata());
  e.spunta(0, false);
  e.spunta(e.gruppi()[1].primaRiga, true);
  EXPECT_TRUE(e.righe()[2].riga.spuntata);
  EXPECT_TRUE(e.stampaAbilitata());
  EXPECT_FALSE(e.memorizzaAbilitata()) << "the ticked contract is stored already";
  e.spuntaTutte(false);
  for (const RigaSchermoRicevute& r : e.righe()) EXPECT_FALSE(r.riga.spuntata);
  EXPECT_FALSE(e.stampaAbilitata());
  e.spuntaTutte(true);
  EXPECT_TRUE(e.stampaAbilitata());
  EXPECT_TRUE(e.memorizzaAbilitata());
}

// A run stopped at a question leaves the rows still to store as they were,
// ready to store; nothing unstored is offered for printing.
TEST(ElencoRicevute, GiroInterrottoLasciaDaMemorizzare) {
  Elenco f;
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaParziale(0, QStringLiteral("20000")));
  e.spunta(0, true);
  ASSERT_TRUE(e.memorizzaAbilitata());
  f.c.interazione.risposte = {true, false};  // confirmed; stopped at the surcharges not found
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  ASSERT_TRUE(esito.interrotta) << f.messaggi().join('|').toStdString();
  EXPECT_TRUE(esito.idMemorizzate.isEmpty());
  EXPECT_EQ(e.righe()[0].riga.parziale, Money::daEuro(20000));
  EXPECT_TRUE(e.righe()[0].riga.spuntata);
  EXPECT_TRUE(e.memorizzaAbilitata());
  EXPECT_FALSE(e.stampaAbilitata());
  EXPECT_TRUE(e.datiDigitati());
  // Gone on without them: stored, read-only, ticked and printable.
  f.c.interazione.risposte = {true, true};
  ASSERT_EQ(e.memorizza(QStringLiteral("10/04/2026"), QString()).idMemorizzate.size(), 1);
  EXPECT_NE(e.gruppi()[0].idRicevuta, 0);
  EXPECT_TRUE(e.stampaAbilitata());
  EXPECT_FALSE(e.memorizzaAbilitata());
}

// A contract the user skips at the later-receipts question is left out
// like one stopped at any other: its typed rows stay typed and ticked.
TEST(ElencoRicevute, ContrattoSaltatoTieneLeRigheScritte) {
  Elenco f;
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, numRic, deleted) values "
           "(2, 1, '2026-12-20', 2026, 1, 0)");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaQuantita(0, QStringLiteral("3")));
  f.c.interazione.risposte = {true, false};  // confirmed; the later receipts: No
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  ASSERT_TRUE(f.messaggi().join('|').contains("successive alla data di pagamento"))
      << f.messaggi().join('|').toStdString();
  EXPECT_TRUE(esito.idMemorizzate.isEmpty());
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idContratto = 1"), "0");
  EXPECT_EQ(e.righe()[0].riga.quantita, 3);
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(45));
  EXPECT_TRUE(e.righe()[0].riga.spuntata);
  EXPECT_TRUE(e.memorizzaAbilitata());
  f.c.interazione.risposte = {true, true};
  ASSERT_EQ(e.memorizza(QStringLiteral("10/04/2026"), QString()).idMemorizzate.size(), 1);
  EXPECT_EQ(f.colonna("select cast(qtaPrestazioni * 100 as integer) from qualRic where idQualContr = 1"), "300");
}

// A group's total is named for what it adds up: the partials typed (gross
// in "Lordo" mode, net in "Netto" mode), then the stored receipt's net.
TEST(ElencoRicevute, IlTotaleDiceSeELordoONetto) {
  Elenco f;
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  FiltriRicevute netto = f.filtri();
  netto.netto = true;
  EXPECT_EQ(f.elenca(netto).etichettaTotale(0), "Totale netto");
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaQuantita(0, QStringLiteral("10")));
  EXPECT_EQ(e.etichettaTotale(0), "Totale lordo");
  f.c.interazione.risposte = {true};
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  ASSERT_EQ(esito.idMemorizzate.size(), 1) << f.messaggi().join('|').toStdString();
  EXPECT_EQ(e.etichettaTotale(0), "Totale netto");
  EXPECT_EQ(QString::number(e.gruppi()[0].gruppo.totale.decimillesimi()),
            f.colonna(QStringLiteral("select netto from ricevute where id = %1").arg(esito.idMemorizzate[0])));
}

// Quantities typed and not stored are given up only on the user's Yes,
// before a filter changes or the screen closes; Enter keeps them. An
// emptied cell is nought, and a contract put back is as it stood.
TEST(ElencoRicevute, DatiDigitatiNonSiPerdonoInSilenzio) {
  Elenco f;
  ElencoRicevute& e = f.elenca(f.filtri());
  EXPECT_TRUE(e.lasciaFiltri());
  EXPECT_TRUE(e.lasciaSchermata());
  EXPECT_EQ(f.c.interazione.voci.size(), 1) << "nothing typed, nothing asked";
  e.apriModifica(1);
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("4")));
  f.c.interazione.risposte = {false};
  EXPECT_FALSE(e.lasciaSchermata());
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            QString::fromUtf8("Le quantità e gli importi inseriti e non ancora memorizzati andranno persi. "
                              "Vuoi chiudere la schermata?"));
  EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito);
  EXPECT_FALSE(e.lasciaFiltri());
  EXPECT_TRUE(f.c.interazione.voci.last().testo.endsWith("Vuoi cambiare il filtro?"));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(100));
  ASSERT_TRUE(e.impostaQuantita(1, QString()));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money());
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("4")));
  EXPECT_EQ(e.annullaModifica(), 0);
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money());
  EXPECT_FALSE(e.righe()[1].riga.spuntata);
  EXPECT_FALSE(e.datiDigitati());
  ASSERT_TRUE(e.impostaQuantita(1, QStringLiteral("4")));
  f.c.interazione.risposte = {true};
  EXPECT_TRUE(e.lasciaFiltri());
  EXPECT_FALSE(e.datiDigitati()) << "given up once, not asked again";
}

TEST(ElencoRicevute, PrecompilazioneDaPresenzeECompensiWeb) {
  Elenco f;
  f.c.impostazioni.opzCompensiWeb = 1;
  f.esegui("insert into presenze (giorno, totale, idQualContr, idCentro, idDip) values "
           "('2026-03-02', 2, 1, 1, 1), ('2026-03-09', 1.5, 1, 1, 1), ('2026-04-01', 9, 1, 1, 1)");
  f.esegui("insert into compensiWEB (anno, mese, idQualContr, importo, rimborso) values (2026, 3, 4, ?, ?)",
           {Money::daEuro(200).valoreSQL(), Money::daEuro(12).valoreSQL()});
  ElencoRicevute& e = f.elenca(f.filtri(), true);
  ASSERT_EQ(e.righe().size(), 2);
  EXPECT_DOUBLE_EQ(e.righe()[0].riga.quantita, 3.5);
  EXPECT_EQ(e.righe()[0].riga.parziale, *Money::leggi(u"52,50"));
  EXPECT_DOUBLE_EQ(e.righe()[1].riga.quantita, 8);
  EXPECT_EQ(e.righe()[1].riga.parziale, Money::daEuro(200));
  EXPECT_EQ(e.righe()[1].riga.rimborso, Money::daEuro(12));
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, *Money::leggi(u"252,50"));
  EXPECT_TRUE(e.righe()[0].riga.spuntata);
  // Filled and ticked by the listing itself: ready to store, until a filter
  // changes.
  EXPECT_TRUE(e.memorizzaAbilitata());
  e.filtriCambiati();
  EXPECT_FALSE(e.memorizzaAbilitata());
  // A monthly row counts one month whatever its attendance.
  f.esegui("update qualContr set idUMcompenso = 3 where id = 1");
  f.elenca(f.filtri(), true);
  EXPECT_DOUBLE_EQ(e.righe()[0].riga.quantita, 1);
  // Answered No: nothing pre-filled, nothing to store until a row is ticked.
  f.elenca(f.filtri(), false);
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money());
  EXPECT_FALSE(e.memorizzaAbilitata());
  e.spunta(0, true);
  EXPECT_TRUE(e.memorizzaAbilitata());
}

// The collaborator's SportRick services are paid by one row, not by each.
TEST(ElencoRicevute, SportRickAUnaSolaRiga) {
  Elenco f;
  f.c.impostazioni.opzSportRick = 1;
  f.esegui("update contratti set sportRick = 1");
  f.esegui("insert into SR_Compensi (idDip, idCentro, anno, numMese, attivita, importo, criterio, minuti) values "
           "(1, 1, 2026, 3, 'Nuoto', ?, 'M', 90)",
           {Money::daEuro(90).valoreSQL()});
  // Units too small to divide by, or whose unit amount would not fit, show
  // no unit amount and stop nothing.
  const Money grande = Money::daDecimillesimi(INT64_MAX / 2);
  f.esegui("insert into SR_Compensi (idDip, idCentro, anno, numMese, attivita, importo, criterio, minuti, turni) "
           "values (1, 1, 2026, 3, 'Gara', 0, 'M', 0.00001, 0), (1, 1, 2026, 3, 'Stage', ?, 'T', 0, 0.25)",
           {grande.valoreSQL()});
  ElencoRicevute& e = f.elenca(f.filtri());
  EXPECT_TRUE(e.gruppi()[0].gruppo.sportRick.contains("<li>Gara: 0,00 € </li>"));
  EXPECT_TRUE(e.gruppi()[0].gruppo.sportRick.contains("<li>Stage: " + grande.formato() + " € </li>"));
  f.esegui("delete from SR_Compensi where attivita <> 'Nuoto'");
  f.elenca(f.filtri());
  ASSERT_EQ(e.righe().size(), 2);
  EXPECT_EQ(e.righe()[0].riga.parziale, Money::daEuro(90));
  EXPECT_EQ(e.righe()[1].riga.parziale, Money());
  EXPECT_EQ(e.gruppi()[0].gruppo.totale, Money::daEuro(90));
  EXPECT_TRUE(e.gruppi()[0].gruppo.sportRick.contains("<li>Nuoto: 90,00 € (1,00 € x 90 minuti)</li>"));
  EXPECT_FALSE(e.righe()[0].riga.spuntata);
}

// A contract with its receipt of the month shows it read-only; after a run
// only the receipts it stored come back ticked, compared by id (the run's
// receipt 112 does not tick receipt 12).
TEST(ElencoRicevute, RicevuteEmesseESpunteDelGiro) {
  Elenco f;
  f.esegui("update contratti set idTipoContratto = 1 where id = 2");
  f.esegui("update dipendenti set idRegione = 0, idComune = 0");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  // Retired receipts take the ids up to 11, then 13 to 111.
  const auto ritirate = [&f](int da, int a) {
    for (int id = da; id <= a; ++id)
      f.esegui("insert into ricevute (id, idContratto, idDip, annoRif, numMeseRif, deleted) values "
               "(?, 9, 9, 2026, 3, 1)",
               {id});
    if (const QString sql = dialetto::allineaContatore(f.c.db.motore(), QStringLiteral("ricevute")); !sql.isEmpty())
      f.esegui(sql);
  };
  ritirate(1, 11);
  NuovaRicevuta dodici = f.nuova(2, QDate(2026, 4, 5), 3, 500);
  dodici.pagamento = QStringLiteral("C");
  ASSERT_EQ(f.salva(dodici).id, 12);
  ritirate(13, 111);
  ElencoRicevute& e = f.elenca(f.filtri());
  ASSERT_EQ(e.gruppi().size(), 2);
  const GruppoSchermoRicevute& emessa = e.gruppi()[1];
  EXPECT_EQ(emessa.idRicevuta, 12);
  EXPECT_EQ(emessa.gruppo.totale, Money::daEuro(500));
  EXPECT_EQ(emessa.nota(), "Ricevuta emessa il 05 aprile 2026");
  EXPECT_FALSE(e.righe()[2].riga.modificabile);
  EXPECT_EQ(e.righe()[2].riga.parziale, Money::daEuro(500));
  EXPECT_FALSE(e.impostaQuantita(2, QStringLiteral("3")));
  EXPECT_EQ(e.contanti(), 1);

  FiltriRicevute nascoste = f.filtri();
  nascoste.nascondiEmesse = true;
  EXPECT_EQ(f.elenca(nascoste).gruppi().size(), 1);

  f.elenca(f.filtri());
  ASSERT_TRUE(e.impostaQuantita(0, QStringLiteral("4")));
  f.c.interazione.risposte = {true};
  const EsitoMemorizzazione esito = e.memorizza(QStringLiteral("10/04/2026"), QString());
  ASSERT_EQ(esito.idMemorizzate, QList<qint64>{112}) << f.messaggi().join('|').toStdString();
  ASSERT_EQ(e.gruppi().size(), 2);
  EXPECT_EQ(e.gruppi()[0].idRicevuta, 112);
  EXPECT_TRUE(e.righe()[0].riga.spuntata);
  EXPECT_FALSE(e.righe()[2].riga.spuntata);
  EXPECT_TRUE(f.c.sessione.aggiornaLista);
}

}  // namespace

namespace {

// Leaving the payment date: rewritten as dd/mm/yyyy; another year (with the
// totals by payment year) asks twice, and No restores the listed date.
TEST(ElencoRicevute, DataDiPagamentoLasciata) {
  Elenco f;
  ElencoRicevute& e = f.elenca(f.filtri());
  EXPECT_EQ(e.dataPagamentoLasciata(QStringLiteral("2026-05-03")).testo, "03/05/2026");
  EXPECT_FALSE(e.dataPagamentoLasciata(QStringLiteral("31/02/2026")).valida);
  EXPECT_EQ(f.messaggi().last(), "Data di pagamento non valida!");
  f.c.interazione.risposte = {false};
  const DataPagamentoLasciata no = e.dataPagamentoLasciata(QStringLiteral("05/01/2027"));
  EXPECT_EQ(no.testo, "10/04/2026");
  EXPECT_FALSE(no.elenca);
  EXPECT_TRUE(f.messaggi().last().startsWith("Sei sicuro di voler modificare la data di pagamento?"));
  EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito) << "Enter keeps what was typed";
  // Yes: what was typed is given up there, and the listing that follows
  // does not ask again.
  ASSERT_TRUE(e.impostaQuantita(0, QStringLiteral("3")));
  ASSERT_TRUE(e.datiDigitati());
  f.c.interazione.risposte = {true};
  const DataPagamentoLasciata si = e.dataPagamentoLasciata(QStringLiteral("05/01/2027"));
  EXPECT_EQ(si.testo, "05/01/2027");
  EXPECT_TRUE(si.elenca);
  EXPECT_FALSE(e.datiDigitati());
}

}  // namespace
