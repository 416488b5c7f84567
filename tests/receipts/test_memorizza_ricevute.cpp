// "Calcola e memorizza" over the rows of the receipts screen, on a real
// database: gathering by contract, gross and net, lines and their shares,
// numbering, payment mode, and a contract refused by the database that
// leaves the others whole.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dati_ricevute.h"
#include "memorizza_ricevute.h"
#include "registri.h"
#include "ripartizione_righe.h"

using namespace brivanto;

namespace {

// A row of the list: unit amount 25,00, quantity from the partial.
RigaElencoRicevute riga(qint64 idContratto, qint64 idQualContr, const char* parziale, int gruppo) {
  RigaElencoRicevute r;
  r.spuntata = true;
  r.idContratto = idContratto;
  r.idDip = idContratto == 3 ? 2 : 1;
  r.nominativo = r.idDip == 2 ? QStringLiteral("ROSSI Marco") : QStringLiteral("D`ANGELO Anna");
  r.qualifica = QStringLiteral("[PISCINA] Istruttore (nuoto/generico) ");
  r.compenso = Money::daEuro(25);
  r.parziale = *Money::leggi(QString::fromLatin1(parziale));
  r.quantita = double(r.parziale.decimillesimi()) / double(r.compenso.decimillesimi());
  r.idQualContr = idQualContr;
  r.idQualifica = 1;
  r.idDisciplina = 2;
  r.idSede = 1;
  r.idCDC = 1;
  r.gruppo = gruppo;
  return r;
}

QList<GruppoElencoRicevute> totali(const QList<RigaElencoRicevute>& righe) {
  QList<GruppoElencoRicevute> gruppi;
  for (const RigaElencoRicevute& r : righe) {
    if (gruppi.size() <= r.gruppo) gruppi.resize(r.gruppo + 1);
    gruppi[r.gruppo].totale += r.parziale;
  }
  return gruppi;
}

FiltriMemorizzazione filtri(bool netto) {
  return {1, QStringLiteral("NORD"), QStringLiteral("Sportivo"), QStringLiteral(" Tutti "), netto, 11, 2026,
          QStringLiteral("10/12/2026"), QStringLiteral(" turno serale ")};
}

struct Memorizzazione : test::DatiRicevute {
  Memorizzazione() {
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    esegui("update dipendenti set addREG = '1,5', addCOM = '0,8'");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
           "(4, 1, 1, 2, 1, 1, 250000)");
  }
  EsitoMemorizzazione memorizza(QList<RigaElencoRicevute>& righe, bool netto = false) {
    c.interazione.risposte = {true};
    return MemorizzaRicevute(c.contesto()).memorizza(righe, totali(righe), filtri(netto));
  }
  // Collaborator 1 lives in Rome, 2 in Milan, both without rates of their own.
  void aRomaEMilano() {
    esegui("update dipendenti set addREG = null, addCOM = null");
    esegui("update dipendenti set IDregione = 8, IDcomune = (select id from cities where codice_catastale = 'H501') "
           "where id = 1");
    esegui("update dipendenti set IDregione = 10, IDcomune = (select id from cities where codice_catastale = 'F205') "
           "where id = 2");
  }
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // The questions asked, each answered No by Enter: no receipt is stored
  // on a question not read.
  QStringList domande() const {
    QStringList testi;
    for (const auto& v : c.interazione.voci)
      if (v.domanda) {
        testi << v.testo;
        EXPECT_TRUE(v.noPredefinito) << v.testo.toStdString();
      }
    return testi;
  }
};

Money importo(test::DatiRicevute& f, const QString& sql) {
  return Money::daDecimillesimi(f.colonna(sql).toLongLong());
}

}  // namespace

TEST(MemorizzaRicevute, LordoUnaRicevutaPerContrattoConLeSueRighe) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "900", 0), riga(1, 4, "300", 0), riga(2, 2, "500", 1),
                                  riga(3, 3, "200", 2)};
  righe[1].rimborso = Money::daEuro(20);
  righe[3].modificabile = false;  // contract 3 already has its receipt of the month
  const EsitoMemorizzazione e = f.memorizza(righe);
  ASSERT_EQ(e.idMemorizzate.size(), 2) << f.ultimoMessaggio().toStdString();
  EXPECT_EQ(e.bonifici, 2);
  EXPECT_EQ(f.c.interazione.voci.first().testo,
            "Confermi la creazione delle ricevute aventi come data di pagamento \"10/12/2026\" e\r\nperiodo di "
            "riferimento \"Novembre 2026 turno serale\" per tutte le ricevute selezionate?");
  EXPECT_EQ(f.colonna("select idContratto || ':' || numRic || ':' || totCompenso || ':' || netto || ':' || rimborso "
                      "|| ':' || deleted || frmSource || selezionata || ':' || sessioneINS from ricevute order by id"),
            "1:1:12000000:12200000:200000:0R1:20261214-093000,2:2:5000000:5000000:0:0R1:20261214-093000")
      << "two contracts of one collaborator: consecutive numbers; the refunds ride with the net";
  EXPECT_EQ(f.colonna("select descrContratto || '|' || periodoRif || '|' || meseRif from ricevute where idContratto = 1"),
            "NORD-[PISCINA] Istruttore (nuoto/generico)|turno serale|Novembre");
  EXPECT_EQ(f.colonna("select idQualContr || ':' || totCompenso || ':' || cast(proporzione * 100 as integer) || ':' "
                      "|| deleted from qualRic where idRicevuta = (select id from ricevute where idContratto = 1) "
                      "order by id"),
            "1:9000000:7500:0,4:3000000:2500:0")
      << "a line of 300,00 in a receipt of 1.200,00 is 25 % of it";
  EXPECT_EQ(f.colonna("select cast(qtaPrestazioni * 100 as integer) from ricevute order by id"),
            "4800,2000")
      << "the receipt's count of services, which it prints, is its lines' quantities";
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idContratto = 3"), "0")
      << "a contract with its receipt of the month is never stored again";
  for (const RigaElencoRicevute& r : righe.mid(0, 3)) EXPECT_FALSE(r.spuntata) << "stored rows are unticked";
  EXPECT_EQ(f.colonna("select descrizione from logOperazioni"),
            "Inserite 2 nuove ricevute Sportivo - Tutti - Novembre 2026 del centro NORD");
  EXPECT_EQ(f.ultimoMessaggio(), "Ricevute memorizzate: 2.");
  EXPECT_EQ(f.c.interazione.voci.last().titolo, "Memorizzazione ricevute") << "a success is no warning";
}

namespace {

// A run built from a context that is gone by the time it is used, as a
// caller that keeps the run beside a context of its own would have it.
[[gnu::noinline]] MemorizzaRicevute giroDaContestoTemporaneo(test::DatiRicevute& f) {
  return MemorizzaRicevute(f.contesto());
}

// Writes over the stack where the temporary context lay.
[[gnu::noinline]] void sporcaPila() {
  volatile unsigned char pila[16384];
  for (unsigned char& b : const_cast<unsigned char(&)[16384]>(pila)) b = 0xA5;
}

}  // namespace

TEST(MemorizzaRicevute, IlGiroTieneUnaCopiaDelContesto) {
  Memorizzazione f;
  MemorizzaRicevute giro = giroDaContestoTemporaneo(f);
  sporcaPila();
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0)};
  f.c.interazione.risposte = {true};
  const EsitoMemorizzazione e = giro.memorizza(righe, totali(righe), filtri(false));
  EXPECT_EQ(e.idMemorizzate.size(), 1) << f.ultimoMessaggio().toStdString();
}

TEST(MemorizzaRicevute, NettoCercaIlLordoCheDaIlNettoConcordato) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "600", 0), riga(1, 4, "400", 0), riga(3, 3, "300", 1)};
  righe[0].rimborso = Money::daEuro(50);
  // Paid 20.000,00 elsewhere: above the exempt threshold from the first euro.
  righe[0].extra = righe[1].extra = Money::daEuro(20000);
  const EsitoMemorizzazione e = f.memorizza(righe, true);
  ASSERT_EQ(e.idMemorizzate.size(), 2) << f.ultimoMessaggio().toStdString();
  const QString anna = "(select id from ricevute where idContratto = 1)";
  const Money lordo = importo(f, "select totCompenso from ricevute where idContratto = 1");
  EXPECT_GT(lordo, Money::daEuro(1300));
  EXPECT_EQ(importo(f, "select netto - rimborso from ricevute where idContratto = 1"), Money::daEuro(1000))
      << "the net is exactly the agreed amount";
  EXPECT_EQ(importo(f, "select netto from ricevute where idContratto = 1"), Money::daEuro(1050));
  EXPECT_EQ(importo(f, "select totCompenso - irpef - irpef2 - addreg - addreg2 - addcom - addcom2 from ricevute "
                       "where idContratto = 1"),
            Money::daEuro(1000));
  // Each line pays unit × units to the cent; the lines add up to the gross
  // and to the net agreed (the refund apart).
  Money lordi, netti;
  for (const QString& l : f.colonna("select compUnitario || ':' || qtaPrestazioni || ':' || totCompenso || ':' || "
                                    "totNETTO from qualRic where idRicevuta = " + anna)
                              .split(',')) {
    const Money totale = Money::daDecimillesimi(l.section(':', 2, 2).toLongLong());
    const Money unitario = Money::daDecimillesimi(l.section(':', 0, 0).toLongLong());
    EXPECT_EQ(prodottoAlCentesimo(unitario, l.section(':', 1, 1).toDouble()), totale)
        << l.toStdString();
    lordi += totale;
    netti += Money::daDecimillesimi(l.section(':', 3, 3).toLongLong());
  }
  EXPECT_EQ(lordi, lordo);
  EXPECT_EQ(netti, Money::daEuro(1000));
  EXPECT_EQ(f.colonna("select cast(proporzione * 100 as integer) from qualRic where idRicevuta = " + anna +
                      " order by id"),
            "6000,4000");
  EXPECT_EQ(f.colonna("select totCompenso || ':' || netto || ':' || irpef from ricevute where idContratto = 3"),
            "3000000:3000000:0")
      << "below the exempt threshold the gross is the net: no search";
}

TEST(MemorizzaRicevute, UnaRicercaDelLordoSenzaEsitoNonMemorizzaNulla) {
  Memorizzazione f;
  f.esegui("update dipendenti set IRPEFperson = '100' where id = 1");  // nothing is ever left
  QList<RigaElencoRicevute> righe{riga(1, 1, "1000", 0), riga(3, 3, "300", 1)};
  righe[0].extra = Money::daEuro(20000);
  const EsitoMemorizzazione e = f.memorizza(righe, true);
  EXPECT_EQ(e.idMemorizzate.size(), 1);
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idContratto = 1"), "0");
  EXPECT_EQ(e.nonMemorizzate,
            QStringList{"D'ANGELO Anna: non è stato trovato un lordo che dia il netto di 1.000,00 €: verificare le "
                        "aliquote del collaboratore."});
}

TEST(MemorizzaRicevute, UnContrattoRifiutatoNonFermaGliAltri) {
  Memorizzazione f;
  test::rifiutaScritture(f.c.db.connessione(), "ricevute", "insert", "new.idContratto = 2");
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0), riga(2, 2, "200", 1), riga(3, 3, "300", 2)};
  const EsitoMemorizzazione e = f.memorizza(righe);
  EXPECT_EQ(e.idMemorizzate.size(), 2);
  EXPECT_EQ(f.colonna("select idContratto || ':' || deleted from ricevute order by idContratto"), "1:0,3:0");
  EXPECT_EQ(f.colonna("select count(*) from qualRic where idQualContr = 2"), "0") << "nothing of the refused one";
  EXPECT_EQ(f.colonna("select count(*) from qualRic where deleted = 0"), "2");
  EXPECT_TRUE(f.ultimoMessaggio().startsWith("Ricevute memorizzate: 2.\r\n\r\nNon sono state memorizzate le ricevute "
                                             "di:\r\nD'ANGELO Anna: "))
      << f.ultimoMessaggio().toStdString();
  EXPECT_TRUE(f.ultimoMessaggio().contains("rifiutato")) << "the engine's reason is in the summary";
  EXPECT_EQ(f.c.interazione.voci.size(), 2) << "the confirmation and the summary: no message in the middle of the run";
}

TEST(MemorizzaRicevute, LimiteDeiContantiERicevuteSuccessive) {
  Memorizzazione f;
  f.c.impostazioni.opzPagCon = 1;  // OPZ_CONTMAX stays 516,46
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, numRic, deleted) values "
           "(2, 1, '2026-12-20', 2026, 1, 0)");
  QList<RigaElencoRicevute> righe{riga(1, 1, "516,46", 0), riga(3, 3, "516,47", 1)};
  f.c.interazione.risposte = {true, false};  // confirmed; Anna's later receipt: No
  EsitoMemorizzazione e = MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), filtri(false));
  EXPECT_EQ(e.idMemorizzate.size(), 1);
  EXPECT_EQ(f.c.interazione.voci.at(1).testo,
            "Per D'ANGELO Anna esistono delle ricevute (1) successive alla data di pagamento indicata. Vuoi continuare "
            "lo stesso?");
  EXPECT_TRUE(f.c.interazione.voci.at(1).noPredefinito) << "Enter stores nothing";
  EXPECT_EQ(f.c.interazione.voci.last().titolo, "Attenzione!") << "a receipt left out is a warning";
  EXPECT_TRUE(f.ultimoMessaggio().contains("D'ANGELO Anna: esistono ricevute successive"));
  EXPECT_EQ(f.colonna("select pagamento from ricevute where idContratto = 3"), "B") << "516,47 is over the limit";
  righe = {riga(1, 1, "516,46", 0)};
  f.c.interazione.risposte = {true, true};
  e = MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), filtri(false));
  EXPECT_EQ(e.contanti, 1);
  EXPECT_EQ(f.colonna("select pagamento from ricevute where idContratto = 1"), "C") << "516,46 is paid in cash";
}

TEST(MemorizzaRicevute, NienteSenzaDirittoDataOConferma) {
  struct Caso {
    const char* nome;
    const char* data;
    bool login;
    bool conferma;
    const char* messaggio;
  };
  for (const Caso& k : {Caso{"senza diritto", "10/12/2026", true, true,
                             "L'utente non è autorizzato ad effettuare modifiche. Contattare l'amministratore del "
                             "Centro Sportivo per essere abilitato."},
                        Caso{"data non valida", "31/11/2026", false, true, "La data indicata non è valida!"},
                        Caso{"non confermato", "10/12/2026", false, false, nullptr}}) {
    SCOPED_TRACE(k.nome);
    Memorizzazione f;
    if (k.login) {
      f.c.impostazioni.loginRichiesto = true;
      f.c.sessione.funzioniUtente = QStringLiteral("11111000000000");
    }
    QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0)};
    FiltriMemorizzazione x = filtri(false);
    x.dataPag = QString::fromLatin1(k.data);
    f.c.interazione.risposte = {k.conferma};
    const EsitoMemorizzazione e = MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), x);
    EXPECT_FALSE(e.avviata);
    EXPECT_EQ(f.colonna("select count(*) from ricevute"), "0");
    if (k.messaggio) {
      EXPECT_EQ(f.ultimoMessaggio(), QString::fromUtf8(k.messaggio));
    }
  }
  // Without a period's text the question names the month and the year, no
  // blank left inside the quotes nor after the question mark.
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0)};
  FiltriMemorizzazione x = filtri(false);
  x.periodoRif = QStringLiteral("  ");
  f.c.interazione.risposte = {false};
  EXPECT_FALSE(MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), x).avviata);
  EXPECT_TRUE(f.ultimoMessaggio().endsWith("periodo di riferimento \"Novembre 2026\" per tutte le ricevute selezionate?"))
      << f.ultimoMessaggio().toStdString();
}

// Filters and a centre's code left blank leave no gap nor a dangling "del"
// in the log line.
TEST(MemorizzaRicevute, LaRigaDelLogSenzaFiltriNeSigla) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(3, 3, "300", 0)};
  FiltriMemorizzazione x = filtri(false);
  x.siglaCentro = QStringLiteral(" ");
  x.tipoContratto.clear();
  x.filtroQualifica = QStringLiteral("  ");
  f.c.interazione.risposte = {true};
  EXPECT_EQ(MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), x).idMemorizzate.size(), 1);
  EXPECT_EQ(f.colonna("select descrizione from logOperazioni"), "Inserite 1 nuove ricevute Novembre 2026");
}

// Rows of a contract listed twice (the month's list composed over itself)
// make one receipt, of the first time it was listed: never two for it.
TEST(MemorizzaRicevute, UnContrattoElencatoDueVolteHaUnaRicevuta) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0), riga(3, 3, "300", 1), riga(1, 1, "100", 2),
                                  riga(3, 3, "300", 3)};
  const EsitoMemorizzazione e = f.memorizza(righe);
  EXPECT_EQ(e.idMemorizzate.size(), 2);
  EXPECT_TRUE(e.nonMemorizzate.isEmpty()) << e.nonMemorizzate.join(u'\n').toStdString();
  EXPECT_EQ(f.colonna("select idContratto || ':' || totCompenso from ricevute order by id"),
            "1:1000000,3:3000000");
}

TEST(MemorizzaRicevute, SenzaTestoDelPeriodoLaDomandaNominaSoloMeseEAnno) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0)};
  FiltriMemorizzazione x = filtri(false);
  x.periodoRif = QStringLiteral("  ");
  f.c.interazione.risposte = {false};
  MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), x);
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  EXPECT_TRUE(f.c.interazione.voci.first().testo.contains(QStringLiteral("riferimento \"Novembre 2026\" per")))
      << f.c.interazione.voci.first().testo.toStdString();
}

TEST(MemorizzaRicevute, UnContrattoPagatoNelFrattempoNonEPagatoDueVolte) {
  Memorizzazione f;
  QList<RigaElencoRicevute> righe{riga(1, 1, "100", 0), riga(3, 3, "300", 1)};
  // Listed without a receipt; another PC stores contract 1's November before
  // this run writes.
  f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, numMeseRif, numRic, deleted) values "
           "(1, 1, '2026-12-09', 2026, 11, 1, 0)");
  const EsitoMemorizzazione e = f.memorizza(righe);
  EXPECT_EQ(e.idMemorizzate.size(), 1);
  EXPECT_EQ(f.colonna("select count(*) from ricevute where idContratto = 1"), "1");
  EXPECT_EQ(e.nonMemorizzate,
            QStringList{"D'ANGELO Anna: il contratto ha già una ricevuta di Novembre 2026, memorizzata nel frattempo."});
}

TEST(MemorizzaRicevute, DuePostazioniCheMemorizzanoLoStessoMesePaganoUnaVolta) {
  test::DatiRicevute f;
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("update dipendenti set addREG = '1,5', addCOM = '0,8'");
  const int contratti = 60;
  for (int id = 4; id <= contratti; ++id) {
    f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF) "
             "values (?, ?, 1, 1, '2025-08-25', '2025-09-01', '2026-06-30', '2026-06-30')",
             {id, 1 + id % 2});
    f.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
             "(?, ?, 1, 2, 1, 1, 1000000)",
             {id, id});
  }
  QProcess uno, due;
  for (QProcess* p : {&uno, &due})
    p->start(RICEVUTE_CONCORRENTI,
             {f.cartella.path(), QStringLiteral("memorizza"), QString::number(p == &uno ? 1 : 2)});
  int memorizzate = 0;
  for (QProcess* p : {&uno, &due}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    QStringList righe = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(righe.isEmpty());
    const int proprie = righe.takeFirst().toInt();
    memorizzate += proprie;
    EXPECT_EQ(proprie + righe.size(), contratti) << "each contract stored or named in the summary";
    for (const QString& r : righe)
      EXPECT_TRUE(r.endsWith("ha già una ricevuta di Novembre 2026, memorizzata nel frattempo.")) << r.toStdString();
  }
  EXPECT_EQ(memorizzate, contratti);
  EXPECT_EQ(f.colonna("select count(*) || ':' || count(distinct idContratto) from ricevute where deleted = 0"),
            "60:60")
      << "one receipt per contract, never two";
  EXPECT_EQ(f.colonna("select count(distinct idDip || '-' || numRic) from ricevute where deleted = 0"), "60")
      << "no number given twice";
}

// Personal rates that are no rates (typed in an earlier release, or put in
// by hand) are never passed over: the run asks once, naming each
// collaborator and the rate, before any receipt; Enter stores none, a yes
// stores them with the tables' rates.
TEST(MemorizzaRicevute, UnAliquotaPersonaleCheNonSiLeggeSiChiede) {
  for (const bool prosegui : {true, false}) {
    SCOPED_TRACE(prosegui);
    Memorizzazione f;
    f.esegui("update dipendenti set IRPEFperson = '1.000,5' where id = 1");
    f.esegui("update dipendenti set IRPEFperson = '150' where id = 2");
    QList<RigaElencoRicevute> righe{riga(1, 1, "900", 0), riga(3, 3, "300", 1)};
    for (RigaElencoRicevute& r : righe) r.extra = Money::daEuro(20000);
    f.c.interazione.risposte = {true, prosegui};
    const EsitoMemorizzazione e = MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), filtri(false));
    const QStringList domande = f.domande();
    ASSERT_EQ(domande.size(), 2) << domande.join("\n").toStdString();
    EXPECT_EQ(domande[1],
              "Le aliquote personali di D'ANGELO ANNA (IRPEF «1.000,5»), ROSSI MARCO (IRPEF «150») "
              "non sono percentuali da 0 a 100: al loro posto valgono quelle delle tabelle. Correggerle nella scheda "
              "del collaboratore.\r\n\r\nVerificare il corretto inserimento. Vuoi proseguire comunque?");
    EXPECT_EQ(e.idMemorizzate.size(), prosegui ? 2 : 0);
    if (prosegui)
      EXPECT_EQ(importo(f, "select irpef from ricevute where idContratto = 1"), Money::daEuro(207))
          << "900,00 at the year's 23 %";
  }
}

// Surcharges missing for two collaborators of two regions: one question for
// the run names them all, before any receipt; a yes stores every receipt
// without asking again, a no stores none.
TEST(MemorizzaRicevute, AliquoteMancantiUnaDomandaPerGiro) {
  for (const bool prosegui : {true, false}) {
    SCOPED_TRACE(prosegui);
    Memorizzazione f;
    f.c.impostazioni.opzSiCom = 1;
    f.aRomaEMilano();
    QList<RigaElencoRicevute> righe{riga(1, 1, "900", 0), riga(2, 2, "500", 1), riga(3, 3, "300", 2)};
    for (RigaElencoRicevute& r : righe) r.extra = Money::daEuro(20000);  // taxed from the first euro
    f.c.interazione.risposte = {true, prosegui};
    const EsitoMemorizzazione e = MemorizzaRicevute(f.c.contesto()).memorizza(righe, totali(righe), filtri(false));
    const QStringList domande = f.domande();
    ASSERT_EQ(domande.size(), 2) << domande.join("\n").toStdString();
    EXPECT_EQ(domande[1],
              "Le addizionali regionali del 2026 non sono state trovate per: LAZIO, LOMBARDIA.\r\n"
              "Le addizionali comunali del 2026 non sono state trovate per: ROMA, MILANO.\r\n\r\n"
              "Verificare il corretto inserimento. Vuoi proseguire comunque?");
    EXPECT_EQ(e.idMemorizzate.size(), prosegui ? 3 : 0);
    EXPECT_EQ(e.interrotta, !prosegui);
    EXPECT_EQ(f.c.interazione.voci.last().titolo, prosegui ? "Memorizzazione ricevute" : "Attenzione!");
    EXPECT_EQ(f.colonna("select count(*) from ricevute where deleted = 0"), prosegui ? "3" : "0");
  }
}

// The rates and surcharge tables read once per run are each
// collaborator's own: two collaborators in two places, one of them with two
// contracts, each receipt with the bands of its collaborator's residence.
TEST(MemorizzaRicevute, OgniCollaboratoreHaLeAddizionaliDellaSuaResidenza) {
  Memorizzazione f;
  f.c.impostazioni.opzSiCom = 1;
  f.aRomaEMilano();
  const QVariant massimo = Money::daEuro(100000).valoreSQL();
  for (const char* sql : {"insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, 8, 0, ?, 1.73)",
                          "insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, 10, 0, ?, 1.23)",
                          "insert into addCOM (anno, codCatastale, minimo, massimo, aliquota) values (2026, 'H501', 0, "
                          "?, 0.9)",
                          "insert into addCOM (anno, codCatastale, minimo, massimo, aliquota) values (2026, 'F205', 0, "
                          "?, 0.8)"})
    f.esegui(sql, {massimo});
  QList<RigaElencoRicevute> righe{riga(1, 1, "900", 0), riga(2, 2, "500", 1), riga(3, 3, "300", 2)};
  for (RigaElencoRicevute& r : righe) r.extra = Money::daEuro(20000);  // taxed from the first euro
  ASSERT_EQ(f.memorizza(righe).idMemorizzate.size(), 3) << f.ultimoMessaggio().toStdString();
  EXPECT_EQ(f.colonna("select idContratto || ':' || addreg || ':' || addcom from ricevute order by idContratto"),
            "1:155700:81000,2:86500:45000,3:36900:24000");
}

namespace {

int tracciaIstruzione(unsigned tipo, void* istruzioni, void* istruzione, void*) {
  if (tipo == SQLITE_TRACE_STMT)
    static_cast<QSet<QString>*>(istruzioni)->insert(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(istruzione))));
  return 0;
}

// The statements that read receipts or update some of them, each with the
// engine's plan for it.
// SQLite: those run while `lavoro` ran, by EXPLAIN QUERY PLAN. PostgreSQL:
// those the connection keeps prepared, by their generic plan with sequential
// scans off, as a table of years of receipts would be read.
QStringList pianiLettureRicevute(AmbienteDati& db, const std::function<void()>& lavoro) {
  // PostgreSQL keeps the statement as the driver prepared it: "PREPARE ... AS
  // select ...".
  static const QRegularExpression lettura(
      QStringLiteral("^\\s*(prepare\\s+\\w+\\s+as\\s+)?(select\\b.*\\bricevute\\b|update\\s+ricevute\\b.*\\bwhere\\b)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  QSqlQuery q(db.connessione());
  QStringList piani;
  if (!test::provaSuPostgreSQL()) {
    sqlite3* h = *static_cast<sqlite3* const*>(db.connessione().driver()->handle().data());
    QSet<QString> istruzioni;
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, tracciaIstruzione, &istruzioni);
    lavoro();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    for (const QString& sql : istruzioni) {
      if (!lettura.match(sql).hasMatch()) continue;
      // Read by SQLite itself: Qt would want values for the parameters.
      sqlite3_stmt* spiega = nullptr;
      QStringList righe;
      if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &spiega, nullptr) != SQLITE_OK)
        righe << QStringLiteral("(errore) ") + QString::fromUtf8(sqlite3_errmsg(h));
      while (spiega && sqlite3_step(spiega) == SQLITE_ROW)
        righe << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(spiega, 3)));
      sqlite3_finalize(spiega);
      piani << sql + QStringLiteral(" => ") + righe.join(QStringLiteral("; "));
    }
    return piani;
  }
  lavoro();
  q.exec("SET enable_seqscan = off");
  q.exec("SET plan_cache_mode = force_generic_plan");
  QList<std::pair<QString, QString>> preparate;
  q.exec("SELECT name, statement, cardinality(parameter_types) FROM pg_prepared_statements");
  while (q.next())
    if (lettura.match(q.value(1).toString()).hasMatch())
      preparate << std::pair{q.value(1).toString(), QStringLiteral("EXPLAIN EXECUTE %1(%2)")
                                                        .arg(q.value(0).toString(),
                                                             QStringList(q.value(2).toInt(), "NULL").join(','))};
  for (const auto& [sql, spiega] : preparate) {
    QStringList righe;
    if (!q.exec(spiega)) righe << QStringLiteral("(errore) ") + q.lastError().text();
    while (q.next()) righe << q.value(0).toString();
    piani << sql + QStringLiteral(" => ") + righe.join(QStringLiteral("; "));
  }
  q.exec("RESET enable_seqscan");
  q.exec("RESET plan_cache_mode");
  return piani;
}

}  // namespace

// Each receipt of a run looks up the receipts of its contract and of its
// collaborator (the month already paid, the later ones, the yearly totals),
// in both ways of totalling the year: through the indexes of the contract
// and of the collaborator, never through the index of the reference months
// or the whole table, which on a club's year read every receipt of the year
// or of the month for each receipt stored; the receipts left ticked are
// cleared through their own index, not by reading every receipt. Beside the
// run's, two years of another 100 collaborators' receipts, which
// PostgreSQL's statistics see.
TEST(MemorizzaRicevute, LeRicercheDelleRicevuteSonoPerContrattoOCollaboratore) {
  for (const int opzCalcolo : {0, 1}) {
    SCOPED_TRACE(opzCalcolo);
    Memorizzazione f;
    f.c.impostazioni.opzCalcolo = qint16(opzCalcolo);
    f.salva(f.nuova(1, QDate(2026, 11, 10), 10, 300));
    f.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, NumMeseRif, totCompenso, deleted) "
             "with recursive n(i) as (select 0 union all select i + 1 from n where i < 4799) "
             "select 100 + i / 24, 100 + i / 48, '2026-06-10', 2025 + i % 24 / 12, 1 + i % 12, 1000000, 0 from n");
    if (test::provaSuPostgreSQL()) f.esegui("analyze ricevute");
    QList<RigaElencoRicevute> righe{riga(1, 1, "900", 0), riga(2, 2, "500", 1), riga(3, 3, "200", 2)};
    EsitoMemorizzazione e;
    const QStringList piani = pianiLettureRicevute(f.c.db, [&] { e = f.memorizza(righe); });
    EXPECT_EQ(e.idMemorizzate.size(), 3) << f.ultimoMessaggio().toStdString();
    const QString tutti = piani.join('\n');
    QStringList indici{"ricevute_contratto_mese", "ricevute_collaboratore", "ricevute_numero"};
    if (opzCalcolo == 0) indici << "ricevute_contratto_pagamento";
    for (const QString& indice : indici) EXPECT_TRUE(tutti.contains(indice)) << indice.toStdString() << "\n" << tutti.toStdString();
    for (const QString& p : piani) {
      EXPECT_FALSE(p.contains("ricevute_mese")) << p.toStdString();
      // The one scan allowed is of the few ticked receipts' own index.
      static const QRegularExpression tabellaIntera(
          QStringLiteral("SCAN ricevute(?! USING INDEX ricevute_selezionate)|Seq Scan on ricevute"));
      EXPECT_FALSE(p.contains(tabellaIntera)) << p.toStdString();
    }
  }
}
