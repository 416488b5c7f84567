#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "comandi_principali.h"
#include "contesto_di_prova.h"
#include "elenco_contratti.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"
#include "stampa_contratti.h"
#include "valori_prova.h"

using namespace brivanto;

namespace {

const QDate oggi(2026, 12, 14);

// A database with the program's tables, two centres and a few qualifications.
struct ListaContratti : ::testing::Test {
  ListaContratti() {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    p.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD'), (2, 'SUD')");
    p.esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (10, 1, 'Istruttore'), "
             "(11, 1, 'Allenatore')");
    p.esegui("insert into sedi (id, sigla) values (2, 'PALESTRA')");
    p.esegui("insert into ccosti (id, descrizione) values (2, 'Corsi')");
  }
  void collaboratore(int id, const char* cognome, const char* nome, const char* cf = "", int bloccato = 0,
                     const char* totale = "0", int comune = 5) {
    p.esegui("insert into dipendenti (id, cognome, nome, codFiscale, IDregione, IDcomune, bloccato, totCompensoRIC) "
             "values (?, ?, ?, ?, 1, ?, ?, ?)",
             {id, cognome, nome, cf, comune, bloccato, test::euro(totale).valoreSQL()});
  }
  void contratto(int id, int idDip, int centro, const char* inizio, const char* fine, const char* fineEff = nullptr,
                 int qualifiche = 1, int lordo = 1) {
    p.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, totQualifiche, "
             "compLordo) values (?, ?, ?, 1, ?, ?, ?, ?, ?)",
             {id, idDip, centro, inizio, fine, fineEff ? fineEff : fine, qualifiche, lordo});
  }
  void riga(int id, int idContratto, int qualifica = 10, const char* compenso = "20", int um = 1,
            double percentuale = 0, int stampa = 1, int sede = 1, int cdc = 1) {
    p.esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, idCcosti, idUMcompenso, "
             "compenso, percentuale, stampaQual) values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)",
             {id, idContratto, sede, qualifica, cdc, um, test::euro(compenso).valoreSQL(), percentuale,
              stampa});
  }
  ElencoLetto leggi(const FiltriContratti& f = {}, bool semOrder = true, bool compatto = false) {
    ElencoContratti e(*p.db);
    return compatto ? e.visContrattiZIP(f, lettore, semOrder, {}) : e.visContratti(f, lettore, semOrder, {});
  }
  static FiltriContratti stato(StatoContratto s) {
    FiltriContratti f;
    f.stato = s;
    return f;
  }
  static QStringList prime(const ElencoLetto& e) {
    QStringList l;
    for (const RigaContratto& r : e.righe) l << r.celle.value(0);
    return l;
  }
  test::DatabaseDiProva p{"3.00.000"};
  LettoreElenco lettore{oggi, {}, {}, true, Money::daEuro(10000)};
};

}  // namespace

// A contract with two qualification rows: the second shows ditto marks and
// the contract counts once; ordered by another column, every cell shows.
TEST_F(ListaContratti, RaggruppaConIDittoEContaUnaVolta) {
  collaboratore(1, "Rossi", "Mario");
  contratto(100, 1, 1, "2026-09-01", "2027-06-30", nullptr, 2);
  riga(1000, 100, 10);
  riga(1001, 100, 11, "30", 2, 0, 1, 2, 2);
  const ElencoLetto e = leggi();
  ASSERT_EQ(e.righe.size(), 2);
  EXPECT_EQ(e.info(), "Collaboratori: 1 - Contratti: 1");
  const QStringList prima = e.righe[0].celle, seconda = e.righe[1].celle;
  EXPECT_EQ(e.righe[0].chiave, "1-1-100-1001");  // Allenatore before Istruttore
  EXPECT_EQ(prima.mid(0, 8), QStringList({"ROSSI Mario", "NORD", "M-Compensi [Sportivi]", "Allenatore", "generica",
                                          "01/09/26", "30/06/27", "30,00 / G"}));
  EXPECT_EQ(prima.mid(8), QStringList({"Corsi", "PALESTRA", "20260901", "20270630", ""}));
  EXPECT_EQ(seconda.mid(0, 10), QStringList({"", dittoA, dittoA, "Istruttore", "generica", dittoB, dittoB,
                                             "20,00 / H", "", ""}));
  const ElencoLetto tutte = leggi({}, false);
  EXPECT_EQ(tutte.righe[1].celle.mid(0, 3), QStringList({"ROSSI Mario", "NORD", "M-Compensi [Sportivi]"}));
  EXPECT_EQ(tutte.info(), "Collaboratori: 1 - Contratti: 1");
}

// Rows of equal value come in the order of their contracts and rows, on
// either engine: here every row has the same centre, dates, amount,
// qualification, discipline and site, and the collaborators' names and ids
// run against their contracts' ids.
TEST_F(ListaContratti, ParitaNellOrdineDiContrattoERiga) {
  collaboratore(1, "Zeta", "z");
  collaboratore(2, "Alfa", "a");
  collaboratore(3, "Mezzo", "m");
  contratto(30, 1, 1, "2026-01-01", "2027-06-30", nullptr, 2);
  riga(302, 30);
  riga(301, 30);
  contratto(20, 3, 1, "2026-01-01", "2027-06-30");
  riga(201, 20);
  contratto(10, 2, 1, "2026-01-01", "2027-06-30");
  riga(101, 10);
  // Namesakes without contracts.
  collaboratore(5, "Senza", "s");
  collaboratore(4, "Senza", "s");
  const auto chiavi = [this](bool semOrder, const char* colonna, bool compatto) {
    ElencoContratti e(*p.db);
    const FiltriContratti f = stato(StatoContratto::tutti);
    const ElencoLetto l = compatto ? e.visContrattiZIP(f, lettore, semOrder, colonna)
                                   : e.visContratti(f, lettore, semOrder, colonna);
    QStringList k;
    for (const RigaContratto& r : l.righe) k << r.chiave;
    return k.join(' ');
  };
  // The names run as the contracts do: by name, only the two rows of one
  // contract and the namesakes tie.
  const QString complete = "2-1-10-101 3-1-20-201 1-1-30-301 1-1-30-302 4-0-0 5-0-0";
  const QString compatte = "2-1-10 3-1-20 1-1-30 4-0-0 5-0-0";
  const struct {
    bool semOrder;
    const char* colonna;
    bool compatto;
  } casi[] = {
      {false, "Inizio", false},          {false, "Fine", false},     {false, "Centro Sportivo", false},
      {false, "Compenso", false},        {false, "Qualifica", false}, {false, "Settore / Disciplina", false},
      {false, "Sede", false},            {true, "", false},          {false, "Inizio", true},
      {false, "Centro Sportivo", true},  {true, "", true},
  };
  for (const auto& c : casi)
    EXPECT_EQ(chiavi(c.semOrder, c.colonna, c.compatto), c.compatto ? compatte : complete)
        << c.colonna << (c.compatto ? " compatta" : "");
}

TEST_F(ListaContratti, CellaCompensoFineAnticipataEImportiNascosti) {
  collaboratore(1, "Bianchi", "Anna");
  // Ended early: the effective end before the agreed one.
  contratto(100, 1, 1, "2019-01-01", "2019-12-31", "2019-08-31", 1, 0);
  riga(1000, 100, 10, "25", 1, 10, 0);
  collaboratore(2, "Verdi", "Luca");
  // Prolonged.
  contratto(200, 2, 1, "2026-01-01", "2026-06-30", "2027-06-30");
  riga(2000, 200, 10, "0");
  const ElencoLetto e = leggi(stato(StatoContratto::tutti));
  ASSERT_EQ(e.righe.size(), 2);
  EXPECT_EQ(e.righe[0].celle[6], "-31/08/19");
  EXPECT_EQ(e.righe[0].celle[7], "x *25,00 / H +10,00%");
  EXPECT_EQ(e.righe[1].celle[6], "+30/06/27");
  EXPECT_EQ(e.righe[1].celle[7], "");
  lettore.gestione = false;
  EXPECT_EQ(leggi(stato(StatoContratto::tutti)).righe[0].celle[7], "xxx");
}

// Today is 14/12/2026: ended, ending today, within 20 days, later, future.
TEST_F(ListaContratti, StatoEColoriDelContratto) {
  const char* const periodi[][2] = {{"2026-01-01", "2026-11-30"}, {"2026-01-01", "2026-12-14"},
                                    {"2026-01-01", "2027-01-03"}, {"2026-01-01", "2027-06-30"},
                                    {"2027-02-01", "2027-06-30"}};
  for (int i = 1; i <= 5; ++i) {
    const QString lettera(QChar(u'A' + i - 1));
    collaboratore(i, qPrintable(lettera), qPrintable(lettera.toLower()));
    contratto(i, i, 1, periodi[i - 1][0], periodi[i - 1][1]);
    riga(i, i);
  }
  const struct {
    StatoContratto stato;
    const char* attesi;
  } casi[] = {
      {StatoContratto::scaduto, "A a"},           {StatoContratto::attivo, "B b,C c,D d,E e"},
      {StatoContratto::inScadenza, "B b,C c"},    {StatoContratto::futuro, "E e"},
      {StatoContratto::tutti, "A a,B b,C c,D d,E e"},
  };
  for (const auto& c : casi) EXPECT_EQ(prime(leggi(stato(c.stato))).join(','), c.attesi) << int(c.stato);
  const ElencoLetto e = leggi(stato(StatoContratto::tutti));
  EXPECT_EQ(e.righe[0].coloreStato, ColoreCella::rosso);
  EXPECT_EQ(e.righe[1].coloreStato, ColoreCella::rosso);  // ends today
  EXPECT_EQ(e.righe[2].coloreStato, ColoreCella::magenta);
  EXPECT_EQ(e.righe[3].coloreStato, ColoreCella::normale);
  // Ending in 20 days raises the question, as the 30-day rule says.
  EXPECT_TRUE(e.inScadenza);
}

TEST_F(ListaContratti, ColoriDelCollaboratoreELoroPrecedenza) {
  collaboratore(1, "Blu", "a", "", 0, "0", 0);           // no residence
  collaboratore(2, "Oliva", "b", "", 0, "10.000,01", 0);  // threshold passed, no residence
  collaboratore(3, "Chiuso", "c", "", 77, "12.000", 0);   // card open elsewhere
  for (int i = 1; i <= 3; ++i) {
    contratto(i, i, 1, "2026-01-01", "2027-06-30");
    riga(i, i);
  }
  const ElencoLetto e = leggi();
  ASSERT_EQ(e.righe.size(), 3);
  EXPECT_EQ(e.righe[0].coloreCollaboratore, ColoreCella::blu);
  EXPECT_FALSE(e.righe[0].grassetto);
  EXPECT_EQ(e.righe[1].celle[0], "! CHIUSO c");
  EXPECT_EQ(e.righe[1].coloreCollaboratore, ColoreCella::bloccata);
  EXPECT_TRUE(e.righe[1].grassetto);
  EXPECT_EQ(e.righe[1].descrizione, "Scheda attualmente aperta da un altro utente!");
  EXPECT_EQ(e.righe[2].coloreCollaboratore, ColoreCella::oliva);
  EXPECT_EQ(e.righe[2].celle[12], "10.000,01");
}

// The free text is a bound value: an apostrophe finds the names stored with
// a backtick, "%" and "_" match themselves; tax codes match too.
TEST_F(ListaContratti, RicercaLiberaSenzaIniezioneEConCodiceFiscale) {
  collaboratore(1, "D`Angelo", "Rita", "DNGRTI80A41H501X");
  contratto(1, 1, 1, "2026-01-01", "2027-06-30");
  riga(1, 1);
  collaboratore(2, "Rossi", "Mario", "RSSMRA80A01H501U");
  contratto(2, 2, 2, "2020-01-01", "2020-06-30");
  riga(2, 2);
  collaboratore(3, "Percento", "Pino", "PRCPNI80A01H501K");
  const auto cerca = [this](const char* testo) {
    FiltriContratti f = stato(StatoContratto::scaduto);
    f.idCentro = 2;
    f.testoLibero = testo;
    return prime(leggi(f)).join(',');
  };
  EXPECT_EQ(cerca("D'Ang"), "D'ANGELO Rita") << "found as typed, shown with the apostrophe";
  EXPECT_EQ(cerca("' or 1=1 or '"), "");
  EXPECT_EQ(cerca("%"), "");
  EXPECT_EQ(cerca("_"), "");
  // The other filters are off: Rossi's contract of 2020 in centre 2 and the
  // collaborator without contracts found by name.
  EXPECT_EQ(cerca("rssmra"), "ROSSI Mario");
  EXPECT_EQ(cerca("Percento"), "PERCENTO Pino");
  // Found by tax code in the fallback list of collaborators too.
  EXPECT_EQ(cerca("PRCPNI"), "PERCENTO Pino");
}

// Names are found however their accents are written: one an older release
// stored with a combining accent by the name typed whole, one typed whole by
// the name pasted with a combining accent and an apostrophe.
TEST_F(ListaContratti, RicercaLiberaConAccentiCombinati) {
  collaboratore(1, "Forli\u0300", "Luca");
  contratto(1, 1, 1, "2026-01-01", "2027-06-30");
  riga(1, 1);
  collaboratore(2, "D`Amàto", "Nicolò");
  const auto cerca = [this](const QString& testo) {
    FiltriContratti f;
    f.testoLibero = testo;
    return testoComposto(prime(leggi(f)).join(','));
  };
  EXPECT_EQ(cerca(QStringLiteral("forlì")), "FORLÌ Luca");
  EXPECT_EQ(cerca(QStringLiteral("D'Ama") + QChar(0x300)), "D'AMÀTO Nicolò");
  EXPECT_EQ(cerca(QStringLiteral("Nicolo") + QChar(0x300)), "D'AMÀTO Nicolò");
}

// A search of several words finds the collaborators that hold every one of
// them in the surname, the name or the tax code, in any order, with
// accents and case taken as for one word.
TEST_F(ListaContratti, RicercaLiberaDiPiuParole) {
  collaboratore(1, "Longo", "Alessandro", "LNGLSN80A01H501Z");
  contratto(1, 1, 1, "2026-01-01", "2027-06-30");
  riga(1, 1);
  collaboratore(2, "Longo", "Maria");
  contratto(2, 2, 1, "2026-01-01", "2027-06-30");
  riga(2, 2);
  collaboratore(3, "Forli\u0300", "Niccolò");
  contratto(3, 3, 1, "2026-01-01", "2027-06-30");
  riga(3, 3);
  collaboratore(4, "De Luca", "Alessandro");  // no contract
  const struct {
    QString testo;
    const char* attesi;
  } casi[] = {
      {"Longo Alessandro", "LONGO Alessandro"},
      {"  alessandro \t LONGO ", "LONGO Alessandro"},
      {"Longo", "LONGO Alessandro,LONGO Maria"},
      {"Alessandro", "LONGO Alessandro,DE LUCA Alessandro"},
      {"lnglsn longo", "LONGO Alessandro"},
      {"De Luca Alessandro", "DE LUCA Alessandro"},
      {"niccolo\u0300 FORLì", "FORLÌ Niccolò"},
      {"Longo Rossi", ""},
      {"Longo %", ""},
  };
  for (const auto& c : casi) {
    FiltriContratti f;
    f.testoLibero = c.testo;
    EXPECT_EQ(testoComposto(prime(leggi(f)).join(',')), QString::fromUtf8(c.attesi)) << c.testo.toStdString();
  }
}

// A search reads the names and texts of the rows it found, no more: each
// of its rows shows the cells it shows in the whole list (template,
// centre, qualification, discipline, cost centre and site), in the full and
// in the compact list.
TEST_F(ListaContratti, LaRicercaMostraLeCelleDellElencoIntero) {
  p.esegui("insert into modelliContratti (id, idTipoContratto, descrizione) values (7, 1, 'Segreteria')");
  p.esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
  collaboratore(1, "Rossi", "Mario", "", 0, "12.000");
  contratto(100, 1, 2, "2026-01-01", "2027-06-30", nullptr, 2, 0);
  p.esegui("update contratti set IDmodello = 7 where id = 100");
  riga(1000, 100, 10, "25", 1, 10, 0, 2, 2);
  riga(1001, 100, 11, "30", 2);
  p.esegui("update qualContr set idDisciplina = 2 where id = 1001");
  collaboratore(2, "Bianchi", "Anna");
  contratto(200, 2, 1, "2026-01-01", "2027-06-30");
  riga(2000, 200);
  for (const bool compatto : {false, true}) {
    const ElencoLetto intero = leggi(stato(StatoContratto::tutti), true, compatto);
    FiltriContratti f;
    f.testoLibero = "rossi mario";
    const ElencoLetto trovato = leggi(f, true, compatto);
    ASSERT_EQ(trovato.righe.size(), compatto ? 1 : 2);
    for (const RigaContratto& r : trovato.righe) {
      const auto uguale = std::find_if(intero.righe.cbegin(), intero.righe.cend(),
                                       [&r](const RigaContratto& i) { return i.chiave == r.chiave; });
      ASSERT_NE(uguale, intero.righe.cend()) << r.chiave.toStdString();
      EXPECT_EQ(r.celle, uguale->celle);
      EXPECT_EQ(r.coloreCollaboratore, uguale->coloreCollaboratore);
    }
    EXPECT_EQ(trovato.righe[0].celle.mid(0, 3), QStringList({"ROSSI Mario", "SUD", "M-Segreteria"}));
  }
}

TEST_F(ListaContratti, CollaboratoriSenzaContrattoSoloSePochi) {
  collaboratore(1, "Con", "contratto");
  contratto(1, 1, 1, "2026-01-01", "2027-06-30");
  riga(1, 1);
  for (int i = 2; i <= 11; ++i) collaboratore(i, "Senza", qPrintable(QString::number(i)));
  const ElencoLetto dieci = leggi(stato(StatoContratto::tutti));
  ASSERT_EQ(dieci.righe.size(), 11);
  EXPECT_EQ(dieci.righe[1].chiave, "10-0-0");
  EXPECT_EQ(dieci.righe[1].celle.mid(1, 6), QStringList(6, "-"));
  EXPECT_EQ(dieci.righe[1].coloreStato, ColoreCella::rosso);
  // The counter counts what the list shows.
  EXPECT_EQ(dieci.info(), "Collaboratori: 11 - Contratti: 1");
  // A filter set: only the contracts.
  EXPECT_EQ(leggi().righe.size(), 1);
  collaboratore(12, "Senza", "12");
  EXPECT_EQ(leggi(stato(StatoContratto::tutti)).info(), "Collaboratori: 1 - Contratti: 1");
  // Nothing found under a state: every collaborator, so the list is never empty.
  FiltriContratti nessuno = stato(StatoContratto::futuro);
  EXPECT_EQ(leggi(nessuno).righe.size(), 12);
  EXPECT_EQ(leggi(nessuno).info(), "Collaboratori: 12 - Contratti: 0");
}

// An empty folder and the first collaborator: the list shows him, and so
// does the counter.
TEST_F(ListaContratti, IlPrimoCollaboratoreSenzaContrattoEContato) {
  collaboratore(1, "Primo", "p");
  const ElencoLetto e = leggi();
  ASSERT_EQ(e.righe.size(), 1);
  EXPECT_EQ(e.info(), "Collaboratori: 1 - Contratti: 0");
}

TEST_F(ListaContratti, DirittiSuCentriESediEListaCompatta) {
  collaboratore(1, "Nord", "n");
  contratto(1, 1, 1, "2026-01-01", "2027-06-30", nullptr, 2);
  riga(1, 1, 10, "20", 1, 0, 1, 1);
  riga(2, 1, 11, "20", 1, 0, 1, 2);
  collaboratore(2, "Sud", "s");
  contratto(2, 2, 2, "2026-01-01", "2027-06-30");
  riga(3, 2);
  lettore.centriAuth = "1";
  EXPECT_EQ(prime(leggi()).join(','), "NORD n,");
  lettore.sediAuth = "2";
  EXPECT_EQ(prime(leggi()).join(','), "NORD n");
  // The compact list: one row a contract; the sites limit it only with a
  // filter of the qualification rows.
  lettore.sediAuth = "7";
  const ElencoLetto compatto = leggi({}, true, true);
  ASSERT_EQ(compatto.righe.size(), 1);
  EXPECT_EQ(compatto.righe[0].chiave, "1-1-1");
  EXPECT_EQ(compatto.righe[0].celle, QStringList({"NORD n", "NORD", "M-Compensi [Sportivi]", "01/01/26", "30/06/27",
                                                  "20260101", "20270630"}));
  FiltriContratti qualifica;
  qualifica.idQualifica = 10;
  for (const RigaContratto& r : leggi(qualifica, true, true).righe) EXPECT_TRUE(r.chiave.endsWith("-0-0")) << r.chiave.toStdString();
}

TEST_F(ListaContratti, LaDomandaSuiContrattiInScadenzaUnaVolta) {
  ElencoLetto e;
  e.inScadenza = true;
  bool avviso = true;
  p.interazione.risposte = {true};
  EXPECT_TRUE(soloInScadenza(e, avviso, p.interazione));
  EXPECT_FALSE(soloInScadenza(e, avviso, p.interazione));
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_EQ(p.interazione.voci[0].testo,
            "Sono presenti dei contratti in scadenza nei prossimi 30 giorni. Vuoi visualizzare solo quelli?");
  EXPECT_TRUE(p.interazione.voci[0].noPredefinito);
  EXPECT_EQ(p.interazione.voci[0].icona, Icona::domanda);
}

TEST(ElencoContratti, ClickSulleColonne) {
  QString colonna = "Collaboratore";
  const auto click = [&colonna](const char* c) {
    const ClickColonna k = clickColonna(colonna, c);
    return QString("%1%2%3").arg(k.riempi ? "R" : "-").arg(k.semOrder ? "G" : "-").arg(k.ordinaVista ? "V" : "-");
  };
  EXPECT_EQ(click("Compenso"), "R-V");  // filled ordered by it, then sorted
  EXPECT_EQ(click("Compenso"), "-GV");  // only the view, reversed by the view
  EXPECT_EQ(click("Inizio"), "-GV");
  EXPECT_EQ(click("Collaboratore"), "RG-");
  EXPECT_EQ(idCollaboratoreRiga("17-2-300-4000"), 17);
}

TEST(ComandiPrincipali, IDirittiDeiPulsantiEIRifiuti) {
  Impostazioni imp;
  Sessione s;
  EXPECT_FALSE(rifiutoComando("Command5", imp, s)) << "without login every right is granted";
  imp.loginRichiesto = true;
  s.funzioniUtente = QString(16, u'0');
  const struct {
    const char* controllo;
    const char* inizio;
  } casi[] = {
      {"Command3", "L'utente non è autorizzato ad effettuare modifiche."},
      {"cmdDatabase", "L'utente non è autorizzato ad effettuare modifiche."},
      {"cmdUtenti", "L'utente non è autorizzato ad effettuare modifiche."},
      {"Command9", "L'utente non è autorizzato ad utilizzare la funzionalità."},
      {"cmdSMS_EMAIL", "L'utente non è autorizzato ad utilizzare la funzionalità."},
      {"Command4", "L'utente non è autorizzato ad utilizzare queste funzionalità."},
      {"Command5", "L'utente non è autorizzato ad utilizzare questa funzionalità."},
      {"Command6", "L'utente non è autorizzato ad utilizzare questa funzionalità."},
      {"cmdLibroUnico", "L'utente non è autorizzato ad utilizzare questa funzionalità."},
  };
  for (const auto& c : casi) {
    const auto r = rifiutoComando(c.controllo, imp, s);
    ASSERT_TRUE(r) << c.controllo;
    EXPECT_TRUE(r->startsWith(QString::fromUtf8(c.inizio))) << c.controllo;
    EXPECT_TRUE(r->endsWith("Contattare l'amministratore del Centro Sportivo per essere abilitato.")) << c.controllo;
  }
  EXPECT_FALSE(rifiutoComando("Command2", imp, s));
  s.funzioniUtente[5] = u'1';
  EXPECT_FALSE(rifiutoComando("Command5", imp, s));
  EXPECT_FALSE(rifiutoComando("cmdSMS_EMAIL", imp, s));
}

TEST(StampaContratti, CelleDelCompenso) {
  const struct {
    const char* testo;
    QStringList celle;
  } casi[] = {
      {"x *25,00 / H +10,00%", {"x *25,00 ", " H ", "10,00%"}},
      {"20,00 / H", {"20,00 ", " H", "&nbsp;"}},
      {" +10,00%", {"&nbsp;", "&nbsp;", "10,00%"}},
      {"* +10,00%", {"* ", "&nbsp;", "10,00%"}},
      {"*", {"*", "&nbsp;", "&nbsp;"}},
      {"xxx", {"xxx", "&nbsp;", "&nbsp;"}},
      {"", {"&nbsp;", "&nbsp;", "&nbsp;"}},
  };
  for (const auto& c : casi) EXPECT_EQ(celleCompenso(c.testo), c.celle) << c.testo;
}

// The printed file: the filters, a row's cells (escaped), the counts.
TEST(StampaContratti, IlFileStampatoConUnaRiga) {
  test::CartellaDiProva cartella;
  test::ContestoDiProva c(cartella.path(), 1, "PC", QDateTime(oggi, QTime(10, 15, 30)));
  c.sessione.cartellaReports = cartella.path();
  ElencoDaStampare e;
  e.filtri = {"Compensi [Sportivi]", "", "", "", "NORD", "", "", "Attivo", ""};
  RigaContratto r;
  r.idDip = 1;
  r.celle = {"ROSSI & figli", "NORD", "Compensi [Sportivi]", "Istruttore <capo>", "generica", "01/09/26", "+30/06/27",
             "x *25,00 / H +10,00%", "Corsi", "PALESTRA", "20260901", "20270630", ""};
  RigaContratto gruppo = r;
  gruppo.celle = {"", dittoA, dittoA, "Allenatore", "generica", dittoB, "30/06/27", "*", "", "", "", "", ""};
  e.righe = {r, gruppo};
  e.info = "Collaboratori: 1 - Contratti: 1";
  const auto percorso = stampaContratti(c.contesto(), e);
  ASSERT_TRUE(percorso);
  EXPECT_EQ(QFileInfo(*percorso).fileName(), "StampaContratti_14dic2026-101530.html");
  ASSERT_EQ(c.interazione.voci.size(), 1);
  EXPECT_EQ(c.interazione.voci[0].testo, "Si desidera includere i dati anagrafici di ogni nominativo?");
  EXPECT_EQ(c.interazione.voci[0].titolo, "Stampa contratti");
  EXPECT_EQ(c.azioni.eventi.size(), 1);
  QFile f(*percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(html.contains("<td align='center'>&nbsp;Compensi [Sportivi]</td>"));
  EXPECT_TRUE(html.contains(
      "<tr><td>ROSSI &amp; figli</td><td align=left>NORD</td><td align=left>Compensi [Sportivi]</td>"
      "<td align=left>Istruttore &lt;capo&gt;</td><td align=left>generica</td><td align=center>01/09/26</td>"
      "<td align=center>+</td><td align=center>30/06/27</td><td align=right>x *25,00 </td><td align=right> H </td>"
      "<td align=right>10,00%</td><td align=center>Corsi</td><td align=center>PALESTRA</td></tr>"))
      << html.toStdString();
  // The grouped row prints its group's collaborator, centre and type.
  EXPECT_TRUE(html.contains("<tr><td>ROSSI &amp; figli</td><td align=left>NORD</td><td align=left>Compensi "
                            "[Sportivi]</td><td align=left>Allenatore</td>"));
  EXPECT_TRUE(html.contains("<td>&nbsp;</td><td align=center>30/06/27</td><td align=right>*</td>"));
  EXPECT_TRUE(html.contains("<b>Collaboratori: 1 - Contratti: 1</b>"));
  EXPECT_TRUE(html.contains("Data di elaborazione: 14/12/2026 10:15"));
}

// A personal template narrows the qualifications to its own contract type;
// an unknown one keeps the type chosen.
TEST_F(ListaContratti, IlModelloDaIlSuoTipoDiContratto) {
  p.esegui("insert into modelliContratti (id, idTipoContratto, descrizione) values (7, 2, 'Segreteria')");
  ElencoContratti e(*p.db);
  EXPECT_EQ(e.tipoDelModello(7, 1), 2);
  EXPECT_EQ(e.tipoDelModello(99, 1), 1);
}
