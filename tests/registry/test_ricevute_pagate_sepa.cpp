// A receipt a SEPA file paid stays paid by it whatever is done to it after:
// changed on the collaborator card it keeps the file's mark, the card asks
// first, and the next SEPA run pays the difference owed once, or, where it
// is unchanged, lists it among those already paid, so it is paid again
// only where the secretary says Yes. Every other writer of receipts leaves
// the mark, and the amount, as they are.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "elenco_ricevute.h"
#include "elenco_ricevute_collaboratore.h"
#include "numerazione_ricevute.h"
#include "ricevuta_collaboratore.h"
#include "ricevuta_scheda_prova.h"
#include "rimborsi_viaggio.h"
#include "schema_cbi.h"

using namespace brivanto;

namespace {

// Anna D'Angelo's contract 1 in force all 2026, 10,00 an hour gross, below
// the year's exemption (nothing withheld), paid by transfer from centre 1's
// account.
struct PagateSEPA : test::DatiRicevute {
  PagateSEPA() {
    preparaBonifici();
    c.sessione.idUtenteCorrente = 1;
    esegui("update contratti set fine = '2026-12-31', dataFineEFF = '2026-12-31', compLordo = 1, totQualifiche = 1 "
           "where id = 1");
    esegui("update qualContr set compenso = ?, idUMcompenso = 1 where id = 1", {Money::daEuro(10).valoreSQL()});
    esegui("update dipendenti set addREG = '1,5', addCOM = '0,8', PagamPref = 'B' where id in (1, 2)");
    esegui("update dipendenti set iban = 'IT07X0542811101000000654321' where id = 2");
    // Marco Rossi's contract 4, as hers.
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF, "
           "compLordo, totQualifiche) values (4, 2, 1, 1, '2025-08-25', '2025-09-01', '2026-12-31', '2026-12-31', 1, "
           "1)");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso, "
           "idUMcompenso) values (4, 4, 1, 2, 1, 1, ?, 1)",
           {Money::daEuro(10).valoreSQL()});
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  }
  // The collaborator on the card: Anna D'Angelo (1) or Marco Rossi (2).
  static void collaboratore(RicevutaCollaboratore& r, qint64 idDip) {
    r.idDip = idDip;
    r.nome = idDip == 1 ? "Anna" : "Marco";
    r.cognome = idDip == 1 ? "D`Angelo" : "Rossi";
  }
  // Her (or his) November on the card, `ore` hours, with the travel sheet
  // `foglio` (0 none); its id.
  qint64 dallaScheda(double ore, qint64 idDip = 1, qint64 idContratto = 1, qint64 foglio = 0) {
    RicevutaCollaboratore r(contesto());
    collaboratore(r, idDip);
    test::scegliNovembre(r, idContratto);
    r.rimborsi.idRimborsoCorrente = foglio;
    r.campi.pagamento = "B";
    EXPECT_EQ(r.righe.size(), 1);
    if (r.righe.isEmpty()) return 0;
    r.righe[0].quantita = ore;
    r.rigaModificata();
    rispondi({});
    EXPECT_TRUE(r.calcola());
    rispondi({true, false});  // the withholding confirmed; no print
    const EsitoAzione<RicevutaSalvata> s = r.memorizza();
    EXPECT_TRUE(s);
    return s ? (*s).id : 0;
  }
  // The receipt opened on the card, changed by `cambia`, computed and
  // stored in its place, Yes to every question but the print; the new id.
  qint64 cambiaSullaScheda(qint64 id, const std::function<void(RicevutaCollaboratore&)>& cambia, qint64 idDip = 1) {
    RicevutaCollaboratore r(contesto());
    collaboratore(r, idDip);
    EXPECT_TRUE(r.carica(id));
    cambia(r);
    rispondi({});
    EXPECT_TRUE(r.calcola());
    rispondi({true, true, true, false});
    const EsitoAzione<RicevutaSalvata> s = r.memorizza();
    EXPECT_TRUE(s) << voci().toStdString();
    return s ? (*s).id : 0;
  }
  // The answers to the questions that follow, in turn.
  void rispondi(QList<bool> risposte) {
    c.interazione.mentreAperto = {};
    c.interazione.risposte = std::move(risposte);
  }
  QString voci() const {
    QStringList testi;
    for (const auto& v : c.interazione.voci) testi << v.testo;
    return testi.join("\n---\n");
  }
  // The SEPA run of November at `ora` of 14/12/2026: Enter at every
  // question, or Yes to pay again the receipts already paid; every file it
  // writes must be one the bank takes.
  EsitoBonificiSEPA bonifici(QTime ora, bool ripaga) {
    c.orologio.imposta(QDateTime(QDate(2026, 12, 14), ora, QTimeZone("Europe/Rome")));
    c.interazione.voci.clear();
    rispondi({true});
    if (!ripaga) test::conInvio(c.interazione);
    const EsitoBonificiSEPA e = creaBonificiSEPA(contesto(), test::bonificiDiNovembre());
    for (const QString& xml : e.fileXML) EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
    return e;
  }
  // What the file transfers: "<count> <sum>".
  static QString trasferito(const QString& xml) {
    QFile f(xml);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString x = QString::fromUtf8(f.readAll());
    const auto tra = [&x](const QString& tag) {
      const qsizetype da = x.indexOf("<" + tag + ">") + tag.size() + 2;
      return x.mid(da, x.indexOf("</" + tag + ">") - da);
    };
    return tra("NbOfTxs") + ' ' + tra("CtrlSum");
  }
  // The files the live receipts of the month carry, one per receipt.
  QString pagate() {
    return colonna("select coalesce(idBonificoSEPA, '-') from ricevute where deleted = 0 and NumMeseRif = 11 "
                   "order by id");
  }
};

struct Modifica {
  const char* nome;
  std::function<void(RicevutaCollaboratore&)> cambia;
  const char* inviato;  // what the next run with Enter at every question transfers
};

const QList<Modifica>& modifiche() {
  static const QList<Modifica> elenco = {
      {"solo il testo", [](RicevutaCollaboratore& r) { r.campi.periodoRif = "lezioni di recupero"; }, ""},
      {"ore cambiate",
       [](RicevutaCollaboratore& r) {
         r.righe[0].quantita = 12;
         r.rigaModificata();
       },
       "1 40.00"},
  };
  return elenco;
}

const QString primoFile = "SepaBPM1-20261214-093000";

}  // namespace

// Three receipts paid by the month's file; on the card one is given more
// hours, one fewer, each question naming what the file paid, the new
// amount and the difference. The next run with Enter at every question
// sends the one difference alone, as its own transfer naming the receipt,
// and tells the amount paid too much; the run after it sends nothing.
// Changed again, a receipt is measured against all that was sent for it;
// a Yes to the question on the receipts already paid sends only those
// unchanged since, whole.
TEST(RicevutePagateSEPA, CambiataSullaSchedaSiPagaLaDifferenzaUnaVolta) {
  PagateSEPA f;
  const qint64 anna = f.dallaScheda(8);
  const qint64 marco = f.dallaScheda(15, 2, 4);
  ASSERT_GT(anna, 0);
  ASSERT_GT(marco, 0);
  f.esegui("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, NumMeseRif, periodoRif, "
           "numRic, pagamento, netto, deleted) values (2, 1, 'D`ANGELO ANNA', '2026-12-10', 2026, 'Novembre', 11, "
           "'segreteria', 2, 'B', ?, 0)",
           {Money::daEuro(50).valoreSQL()});
  EsitoBonificiSEPA e = f.bonifici(QTime(9, 30), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "3 280.00");

  const auto ore = [](double quante) {
    return [quante](RicevutaCollaboratore& r) {
      r.righe[0].quantita = quante;
      r.rigaModificata();
    };
  };
  const QString pagata = "La ricevuta risulta già pagata con il file SEPA " + primoFile +
                         ", creato il 14/12/2026 alle 09:30, per un importo di € ";
  const qint64 annaDopo = f.cambiaSullaScheda(anna, ore(12));
  ASSERT_GT(annaDopo, 0);
  EXPECT_NE(f.c.interazione.voce(pagata + "80,00.\r\n\r\nCon la modifica l'importo della ricevuta diventa di € "
                                          "120,00: la differenza di € 40,00 sarà pagata con un bonifico a parte dalla "
                                          "prossima creazione dei file SEPA.\r\n\r\nSei sicuro di voler modificare "
                                          "la ricevuta?"),
            nullptr)
      << f.voci().toStdString();
  ASSERT_GT(f.cambiaSullaScheda(marco, ore(10), 2), 0);
  EXPECT_NE(f.c.interazione.voce(pagata + "150,00.\r\n\r\nCon la modifica l'importo della ricevuta diventa di € "
                                          "100,00: al collaboratore risulteranno pagati € 50,00 in più, da recuperare, "
                                          "e la prossima creazione dei file SEPA non gli pagherà nulla per questa "
                                          "ricevuta."),
            nullptr)
      << f.voci().toStdString();

  e = f.bonifici(QTime(9, 45), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 40.00") << "the difference alone";
  QFile xml(e.fileXML.first());
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(xml.readAll()).contains("<Ustrd>Differenza ricevuta n. 1 compenso Novembre 2026</Ustrd>"));
  EXPECT_TRUE(f.c.interazione.voce("- ROSSI MARCO, Novembre 2026: pagati € 150,00, importo ora € 100,00, pagati in più "
                                   "€ 50,00"))
      << f.voci().toStdString();
  const test::RegistroInterazione::Voce* giaPagate = f.c.interazione.voce("Vuoi includerle di nuovo");
  ASSERT_NE(giaPagate, nullptr);
  EXPECT_EQ(giaPagate->testo, "Le seguenti ricevute sono già state pagate con un file SEPA creato in precedenza:\r\n"
                              "D'ANGELO ANNA Novembre 2026: file " + primoFile +
                                  ", € 50,00\r\n\r\nVuoi includerle di nuovo nel nuovo file, per il loro intero "
                                  "importo? Rispondendo No saranno escluse.")
      << "only the receipt unchanged since it was paid";
  EXPECT_TRUE(f.c.interazione.voce("È stato creato il file SEPA:\r\n- SepaBPM1-20261214-094500.xml: 1 bonifico per "
                                   "un totale di € 40,00, di cui 1 differenza su una ricevuta già pagata per € 40,00"))
      << f.voci().toStdString();

  EXPECT_TRUE(f.bonifici(QTime(10, 0), false).fileXML.isEmpty()) << "the difference sent once";

  // Changed again: what both files sent counts.
  ASSERT_GT(f.cambiaSullaScheda(annaDopo, ore(14)), 0);
  EXPECT_NE(f.c.interazione.voce("La ricevuta risulta già pagata con i file SEPA " + primoFile +
                                 ", SepaBPM1-20261214-094500, l'ultimo creato il 14/12/2026 alle 09:45, per un importo "
                                 "complessivo di € 120,00.\r\n\r\nCon la modifica l'importo della ricevuta diventa "
                                 "di € 140,00: la differenza di € 20,00"),
            nullptr)
      << f.voci().toStdString();
  e = f.bonifici(QTime(10, 15), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 20.00");
  EXPECT_EQ(f.bonificiSbagliati({QFileInfo(e.fileXML.first()).absolutePath()}, {{2, Money::daEuro(50)}}), QStringList())
      << "each collaborator sent what his receipts say, but what was told as paid too much";

  e = f.bonifici(QTime(10, 30), true);
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "2 190.00") << "paid again whole: 140,00 and 50,00";
  EXPECT_TRUE(f.bonifici(QTime(10, 45), false).fileXML.isEmpty());
}

// A receipt whose file was left half made, never about to reach its name:
// the card's question says that the file will not be made once the
// receipt is changed or deleted, and what the next run will send for it.
// So too of a receipt paid by a file, changed, and whose difference file was
// left half made: what reached the bank counts, the difference's file not.
TEST(RicevutePagateSEPA, LaSchedaDiceCosaSaraDiUnFileLasciatoAMeta) {
  PagateSEPA f;
  const qint64 id = f.dallaScheda(8);
  ASSERT_GT(id, 0);
  ASSERT_EQ(f.bonifici(QTime(9, 30), false).fileXML.size(), 1);
  f.esegui("update fileSEPA set stato = 1, nomePC = 'PC1' where idMessaggio = ?", {primoFile});
  // The receipt given `ore` hours on the card, Enter at its question.
  const auto conInvio = [&f](qint64 ricevuta, double ore) {
    RicevutaCollaboratore r(f.contesto());
    PagateSEPA::collaboratore(r, 1);
    ASSERT_TRUE(r.carica(ricevuta));
    r.righe[0].quantita = ore;
    r.rigaModificata();
    f.rispondi({});
    ASSERT_TRUE(r.calcola());
    f.rispondi({true});
    EXPECT_FALSE(r.memorizza()) << "Enter changes nothing";
  };
  conInvio(id, 12);
  EXPECT_TRUE(f.c.interazione.chiestaConNo(
      "La ricevuta risulta registrata come pagata per € 80,00 con il file SEPA " + primoFile +
      ", che non è ancora stato completato (lo ha creato la postazione PC1).\r\n\r\nCon la modifica l'importo della "
      "ricevuta diventa di € 120,00, e il file " + primoFile +
      " non sarà creato (le altre sue ricevute torneranno da pagare): la prossima creazione dei file SEPA pagherà € "
      "120,00 per questa ricevuta.\r\n\r\nSei sicuro di voler modificare la ricevuta?"))
      << f.voci().toStdString();

  ElencoRicevuteCollaboratore elenco(f.contesto());
  elenco.idDip = 1;
  const QList<RigaRicevuteDip> righe = elenco.visRicevuteDIP(2026, 2026);
  ASSERT_FALSE(righe.isEmpty());
  f.rispondi({true});
  EXPECT_FALSE(elenco.elimina(righe.first(), true));
  EXPECT_TRUE(f.c.interazione.chiestaConNo("\r\n\r\nEliminandola il file " + primoFile +
                                           " non sarà creato, e le altre sue ricevute torneranno da pagare: la prossima "
                                           "creazione dei file SEPA le includerà.\r\n\r\nSei sicuro"))
      << f.voci().toStdString();
  EXPECT_EQ(f.colonna("select count(*) from ricevute where deleted = 0"), "1") << "Enter deletes nothing";

  // Completed after all; the receipt given two more hours; the difference's
  // file left half made.
  f.esegui("update fileSEPA set stato = 3 where idMessaggio = ?", {primoFile});
  const qint64 dopo = f.cambiaSullaScheda(id, [](RicevutaCollaboratore& x) {
    x.righe[0].quantita = 10;
    x.rigaModificata();
  });
  ASSERT_GT(dopo, 0);
  const EsitoBonificiSEPA e = f.bonifici(QTime(9, 45), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  const QString differenza = QFileInfo(e.fileXML.first()).completeBaseName();
  f.esegui("update fileSEPA set stato = 1, nomePC = 'PC1' where idMessaggio = ?", {differenza});
  conInvio(dopo, 11);
  EXPECT_TRUE(f.c.interazione.chiestaConNo(
      "La ricevuta risulta già pagata con il file SEPA " + primoFile +
      ", creato il 14/12/2026 alle 09:30, per un importo di € 80,00. Altri € 20,00 risultano pagati con il file SEPA " +
      differenza + ", che non è ancora stato completato (lo ha creato la postazione PC1).\r\n\r\nCon la modifica "
      "l'importo della ricevuta diventa di € 110,00, e il file " + differenza +
      " non sarà creato (le altre sue ricevute torneranno da pagare): la differenza di € 30,00 sarà pagata con un "
      "bonifico a parte dalla prossima creazione dei file SEPA."))
      << f.voci().toStdString();
}

// A receipt of 80,00 with a travel sheet of 15,00, paid; the sheet raised
// to 25,00. The receipt still says 95,00 and the next run pays nothing; the
// card storing it again names what the file paid and the difference, which
// the run after pays.
TEST(RicevutePagateSEPA, IlFoglioDiViaggioCambiaLaRicevutaSoloSullaScheda) {
  PagateSEPA f;
  f.esegui("insert into rimborsiViaggio (percorso, totRimborso) values ('Milano-Como', ?)",
           {Money::daEuro(15).valoreSQL()});
  const qint64 foglio = f.c.db.ultimoID("rimborsiViaggio");
  const qint64 id = f.dallaScheda(8, 1, 1, foglio);
  ASSERT_GT(id, 0);
  EsitoBonificiSEPA e = f.bonifici(QTime(9, 30), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  ASSERT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 95.00");

  RimborsiViaggio viaggio(f.contesto());
  viaggio.idRimborsoCorrente = foglio;
  ASSERT_TRUE(viaggio.salva({{"totRimborso", Money::daEuro(25).valoreSQL(), u'V'}}));
  EXPECT_EQ(f.colonna("select netto + totRimborsoViaggio from ricevute where deleted = 0"),
            Money::daEuro(95).valoreSQL().toString())
      << "the receipt changes when the card stores it";
  EXPECT_TRUE(f.bonifici(QTime(9, 45), false).fileXML.isEmpty());

  ASSERT_GT(f.cambiaSullaScheda(id, [](RicevutaCollaboratore&) {}), 0);
  EXPECT_NE(f.c.interazione.voce("per un importo di € 95,00.\r\n\r\nCon la modifica l'importo della ricevuta "
                                 "diventa di € 105,00: la differenza di € 10,00"),
            nullptr)
      << f.voci().toStdString();
  e = f.bonifici(QTime(10, 0), false);
  ASSERT_EQ(e.fileXML.size(), 1);
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 10.00");
}

// A run waiting at its question while the travel sheet of a receipt it is
// to pay is raised: the receipt, and so what the run pays for it, stays as
// read until the card stores it again.
TEST(RicevutePagateSEPA, IlFoglioDiViaggioCambiatoDuranteLaDomandaNonCambiaIlPagamento) {
  PagateSEPA f;
  ASSERT_GT(f.dallaScheda(8), 0);
  ASSERT_EQ(f.bonifici(QTime(9, 30), false).fileXML.size(), 1);
  f.esegui("insert into rimborsiViaggio (percorso, totRimborso) values ('Milano-Como', ?)",
           {Money::daEuro(15).valoreSQL()});
  const qint64 foglio = f.c.db.ultimoID("rimborsiViaggio");
  const qint64 marco = f.dallaScheda(10, 2, 4, foglio);
  ASSERT_GT(marco, 0);
  f.c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 45), QTimeZone("Europe/Rome")));
  f.c.interazione.voci.clear();
  test::conInvio(f.c.interazione);
  f.c.interazione.mentreAperto = [&f, foglio] {
    if (!f.c.interazione.voci.last().testo.contains("Vuoi includerle di nuovo")) return;
    RimborsiViaggio viaggio(f.contesto());
    viaggio.idRimborsoCorrente = foglio;
    EXPECT_TRUE(viaggio.salva({{"totRimborso", Money::daEuro(25).valoreSQL(), u'V'}}));
  };
  const EsitoBonificiSEPA e = creaBonificiSEPA(f.contesto(), test::bonificiDiNovembre());
  f.c.interazione.mentreAperto = {};
  ASSERT_EQ(e.fileXML.size(), 1) << f.voci().toStdString();
  EXPECT_EQ(test::erroriSchemaCBI(e.fileXML.first()), "");
  EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 115.00");
  EXPECT_EQ(f.colonna(QStringLiteral("select (netto + totRimborsoViaggio) || '|' || idBonificoSEPA from ricevute "
                                     "where id = %1")
                          .arg(marco)),
            Money::daEuro(115).valoreSQL().toString() + "|SepaBPM1-20261214-094500");
}

// Every writer of receipt rows over a receipt the month's file paid: the
// card storing it changed (text only, hours) or deleting it, the receipts
// screen storing the same contract and month over it (listed before it was
// stored), the travel sheet it pays changed, the numbering realigned as the
// start does. Each live receipt of the month is still paid by that file,
// and the next run with Enter at every question pays nothing but the
// difference owed on a receipt given more hours.
TEST(RicevutePagateSEPA, OgniScritturaTieneIlPagamento) {
  struct Scrittura {
    const char* nome;
    std::function<void(PagateSEPA&, qint64)> scrivi;
    const char* pagate;  // the files the month's live receipts carry after it
    std::function<void(PagateSEPA&)> prima = {};  // before the receipt is stored and paid
    const char* inviato = "";  // what the next run transfers: the difference owed, if any
    // What she was sent beyond what her live receipts say, as the card told.
    qint64 inPiu = 0;
  };
  std::shared_ptr<ElencoRicevute> schermo;
  QList<Scrittura> scritture;
  for (const Modifica& m : modifiche())
    scritture << Scrittura{m.nome, [&m](PagateSEPA& f, qint64 id) { f.cambiaSullaScheda(id, m.cambia); },
                           "SepaBPM1-20261214-093000", {}, m.inviato};
  scritture << Scrittura{"eliminata sulla scheda",
                         [](PagateSEPA& f, qint64) {
                           ElencoRicevuteCollaboratore elenco(f.contesto());
                           elenco.idDip = 1;
                           const QList<RigaRicevuteDip> righe = elenco.visRicevuteDIP(2026, 2026);
                           f.rispondi({true, true});
                           EXPECT_TRUE(elenco.elimina(righe.first(), true)) << f.voci().toStdString();
                         },
                         "",
                         {},
                         "",
                         80}
             << Scrittura{"finestra delle ricevute, stesso contratto e mese",
                          [&schermo](PagateSEPA& f, qint64) {
                            ASSERT_TRUE(schermo->impostaQuantita(0, "9"));
                            f.rispondi({true});
                            const EsitoMemorizzazione e = schermo->memorizza("10/12/2026", QString());
                            EXPECT_TRUE(e.idMemorizzate.isEmpty());
                            EXPECT_EQ(e.nonMemorizzate.size(), 1);
                          },
                          "SepaBPM1-20261214-093000",
                          [&schermo](PagateSEPA& f) {
                            FiltriRicevute x;
                            x.anno = 2026;
                            x.mese = 11;
                            x.idCentro = 1;
                            x.siglaCentro = "NORD";
                            x.idTipoContratto = 1;
                            x.dataPag = "10/12/2026";
                            schermo = std::make_shared<ElencoRicevute>(f.contesto());
                            f.rispondi({true});
                            ASSERT_TRUE(schermo->visualizza(x)) << f.voci().toStdString();
                            ASSERT_FALSE(schermo->righe().isEmpty());
                          }}
             << Scrittura{"foglio dei rimborsi di viaggio cambiato",
                          [](PagateSEPA& f, qint64 id) {
                            f.esegui("insert into rimborsiViaggio (percorso, totRimborso) values ('Milano-Como', ?)",
                                     {Money::daEuro(15).valoreSQL()});
                            const qint64 foglio = f.c.db.ultimoID("rimborsiViaggio");
                            f.esegui("update ricevute set idRimborsoViaggio = ? where id = ?", {foglio, id});
                            RimborsiViaggio viaggio(f.contesto());
                            viaggio.idRimborsoCorrente = foglio;
                            EXPECT_TRUE(viaggio.salva({{"totRimborso", 250000, u'V'}}));
                          },
                          "SepaBPM1-20261214-093000"}
             << Scrittura{"numerazione riallineata all'avvio",
                          [](PagateSEPA& f, qint64 id) {
                            f.esegui("update ricevute set numRic = 7 where id = ?", {id});
                            EXPECT_TRUE(rinumera(f.c.db, {0, 2000, std::nullopt}));
                            EXPECT_EQ(f.colonna(QStringLiteral("select numRic from ricevute where id = %1").arg(id)),
                                      "1");
                          },
                          "SepaBPM1-20261214-093000"};
  for (const Scrittura& k : scritture) {
    SCOPED_TRACE(k.nome);
    PagateSEPA f;
    if (k.prima) k.prima(f);
    const qint64 id = f.dallaScheda(8);
    ASSERT_GT(id, 0);
    ASSERT_EQ(f.bonifici(QTime(9, 30), false).fileXML.size(), 1);
    k.scrivi(f, id);
    EXPECT_EQ(f.pagate(), k.pagate);
    const EsitoBonificiSEPA e = f.bonifici(QTime(9, 45), false);
    if (*k.inviato == 0) {
      EXPECT_TRUE(e.fileXML.isEmpty()) << "paid twice";
    } else {
      ASSERT_EQ(e.fileXML.size(), 1);
      EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), k.inviato);
    }
    EXPECT_EQ(f.bonificiSbagliati({f.c.sessione.cartellaExport + "/BonificiSEPA/2026/18-dic-2026"},
                                  {{1, Money::daEuro(k.inPiu)}}),
              QStringList());
  }
}

// Another PC's SEPA run changes the receipt's payment, as the files'
// record says, while the card's last question is on screen (paid it, paid
// it again with another file, took its file back): the change or the
// delete answered Yes is refused, saying so,
// and nothing is written, so the user is never left with a receipt paid by
// a file he was not told of.
TEST(RicevutePagateSEPA, IlPagamentoCambiatoDopoLaDomandaFermaLaScrittura) {
  const QString altroFile = "SepaBPM1-20261214-100000";
  struct Caso {
    const char* nome;
    bool elimina;
    QString prima, dopo;  // the receipt's file when asked, and when answered
    QString motivo;
  };
  const QList<Caso> casi = {
      {"modificata, pagata nel frattempo", false, "", primoFile,
       "La ricevuta è stata pagata nel frattempo con il file SEPA " + primoFile +
           ": riaprirla e ripetere la modifica."},
      {"eliminata, pagata nel frattempo", true, "", primoFile,
       "La ricevuta è stata pagata nel frattempo con il file SEPA " + primoFile +
           ": riaprirla e ripetere l'eliminazione."},
      {"modificata, pagata di nuovo con un altro file", false, primoFile, altroFile,
       "Il pagamento della ricevuta è cambiato nel frattempo: ora l'ultimo file SEPA che la paga è " + altroFile +
           ": riaprirla e ripetere la modifica."},
      {"eliminata, file annullato", true, primoFile, "",
       "La ricevuta non risulta più pagata con un file SEPA: riaprirla e ripetere l'eliminazione."},
  };
  const QString righe = "select ricevute.id || '|' || ricevute.deleted || '|' || ricevute.netto || '|' || "
                        "coalesce(ricevute.idBonificoSEPA, '-') || '|' || (select count(*) from qualRic where "
                        "qualRic.idRicevuta = ricevute.id and qualRic.deleted = 0) from ricevute order by ricevute.id";
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    PagateSEPA f;
    const qint64 id = f.dallaScheda(8);
    ASSERT_GT(id, 0);
    // What a file, kept or in place, sends for the receipt in the record.
    const auto paga = [&f, id](const QString& file, int stato) {
      f.esegui("insert into fileSEPA (idMessaggio, stato, nomePC) values (?, ?, 'PC2')", {file, stato});
      f.esegui("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, importo, importoRicevuta) "
               "values (?, ?, ?, 800000, 800000)",
               {file, id, id});
    };
    if (!k.prima.isEmpty()) paga(k.prima, k.dopo.isEmpty() ? 1 : 3);
    // The last question: the card's confirmation, or the list's.
    const QString ultima = k.elimina ? "Sei sicuro di voler eliminare la ricevuta selezionata"
                                     : "Confermi la modifica della ricevuta selezionata?";
    QString scritte;  // the rows once the other PC has written
    const auto altroPC = [&] {
      if (!f.c.interazione.voci.last().testo.startsWith(ultima)) return;
      if (k.dopo.isEmpty())
        f.esegui("update fileSEPA set stato = 5 where idMessaggio = ?", {k.prima});
      else
        paga(k.dopo, 3);
      scritte = f.righe(righe);
    };
    bool fatto = true;
    if (k.elimina) {
      ElencoRicevuteCollaboratore elenco(f.contesto());
      elenco.idDip = 1;
      const QList<RigaRicevuteDip> elencate = elenco.visRicevuteDIP(2026, 2026);
      ASSERT_FALSE(elencate.isEmpty());
      f.rispondi({true, true});
      f.c.interazione.mentreAperto = altroPC;
      fatto = bool(elenco.elimina(elencate.first(), true));
    } else {
      RicevutaCollaboratore r(f.contesto());
      r.idDip = 1;
      r.nome = "Anna";
      r.cognome = "D`Angelo";
      ASSERT_TRUE(r.carica(id));
      r.righe[0].quantita = 12;
      r.rigaModificata();
      f.rispondi({});
      ASSERT_TRUE(r.calcola());
      f.rispondi({true, true, true, false});
      f.c.interazione.mentreAperto = altroPC;
      fatto = bool(r.memorizza());
    }
    f.c.interazione.mentreAperto = {};
    EXPECT_FALSE(fatto);
    ASSERT_FALSE(scritte.isEmpty()) << "the last question was not asked:\n" << f.voci().toStdString();
    EXPECT_NE(f.c.interazione.voce(k.motivo), nullptr) << f.voci().toStdString();
    EXPECT_EQ(f.righe(righe), scritte) << "nothing written";
  }
}
