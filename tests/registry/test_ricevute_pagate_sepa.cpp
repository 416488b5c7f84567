// A receipt a SEPA file paid stays paid by it whatever is done to it after:
// changed on the collaborator card it keeps the file's mark, the card asks
// first, and the next SEPA run lists it among those already paid, so it is
// paid again only where the secretary says Yes, by its new amount, once.
// Every other writer of receipts leaves the mark as it is.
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
    esegui("update dipendenti set addREG = '1,5', addCOM = '0,8', PagamPref = 'B' where id = 1");
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  }
  // Her November on the card, `ore` hours; its id.
  qint64 dallaScheda(double ore) {
    RicevutaCollaboratore r(contesto());
    r.idDip = 1;
    r.nome = "Anna";
    r.cognome = "D`Angelo";
    test::scegliNovembre(r, 1);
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
  qint64 cambiaSullaScheda(qint64 id, const std::function<void(RicevutaCollaboratore&)>& cambia) {
    RicevutaCollaboratore r(contesto());
    r.idDip = 1;
    r.nome = "Anna";
    r.cognome = "D`Angelo";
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
  // question, or Yes to pay again the receipts already paid.
  EsitoBonificiSEPA bonifici(QTime ora, bool ripaga) {
    c.orologio.imposta(QDateTime(QDate(2026, 12, 14), ora, QTimeZone("Europe/Rome")));
    c.interazione.voci.clear();
    rispondi({true});
    if (!ripaga) test::conInvio(c.interazione);
    return creaBonificiSEPA(contesto(), test::bonificiDiNovembre());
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
  const char* ripagato;  // what the file that pays it again transfers
};

const QList<Modifica>& modifiche() {
  static const QList<Modifica> elenco = {
      {"solo il testo", [](RicevutaCollaboratore& r) { r.campi.periodoRif = "lezioni di recupero"; }, "1 80.00"},
      {"ore cambiate",
       [](RicevutaCollaboratore& r) {
         r.righe[0].quantita = 12;
         r.rigaModificata();
       },
       "1 120.00"},
  };
  return elenco;
}

const QString primoFile = "SepaBPM1-20261214-093000";

}  // namespace

// 8 hours paid by the month's SEPA file, then changed on the card: the
// next run with Enter at every question pays nothing and makes no file; a
// run answering Yes pays it once more, by its new amount; the run after
// that, with Enter, pays nothing again.
TEST(RicevutePagateSEPA, CambiataSullaSchedaSiRipagaSoloConSi) {
  for (const Modifica& k : modifiche()) {
    SCOPED_TRACE(k.nome);
    PagateSEPA f;
    const qint64 id = f.dallaScheda(8);
    ASSERT_GT(id, 0);
    EsitoBonificiSEPA e = f.bonifici(QTime(9, 30), false);
    ASSERT_EQ(e.fileXML.size(), 1);
    EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), "1 80.00");
    const QString cartella = QFileInfo(e.fileXML.first()).absolutePath();

    ASSERT_GT(f.cambiaSullaScheda(id, k.cambia), 0);
    EXPECT_EQ(f.pagate(), primoFile) << "the receipt changed is paid by the file that paid it";

    e = f.bonifici(QTime(9, 45), false);
    EXPECT_TRUE(e.fileXML.isEmpty()) << "paid twice";
    EXPECT_TRUE(f.c.interazione.chiestaConNo("Le seguenti ricevute sono già state pagate con un file SEPA creato in "
                                             "precedenza:\r\nD'ANGELO ANNA Novembre 2026 (file " +
                                             primoFile + ")"));
    EXPECT_EQ(QDir(cartella).entryList({"*.xml"}, QDir::Files), QStringList{primoFile + ".xml"});
    EXPECT_EQ(f.pagate(), primoFile);

    e = f.bonifici(QTime(10, 0), true);
    ASSERT_EQ(e.fileXML.size(), 1);
    EXPECT_EQ(PagateSEPA::trasferito(e.fileXML.first()), k.ripagato) << "paid again by the new amount";
    EXPECT_EQ(f.pagate(), "SepaBPM1-20261214-100000");

    e = f.bonifici(QTime(10, 15), false);
    EXPECT_TRUE(e.fileXML.isEmpty()) << "paid again once";
  }
}

// Every writer of receipt rows over a receipt the month's file paid: the
// card storing it changed (text only, hours) or deleting it, the receipts
// screen storing the same contract and month over it (listed before it was
// stored), the travel sheet it pays changed, the numbering realigned as the
// start does. Each live receipt of the month is still paid by that file,
// and the next run with Enter at every question pays nothing.
TEST(RicevutePagateSEPA, OgniScritturaTieneIlPagamento) {
  struct Scrittura {
    const char* nome;
    std::function<void(PagateSEPA&, qint64)> scrivi;
    const char* pagate;  // the files the month's live receipts carry after it
    std::function<void(PagateSEPA&)> prima = {};  // before the receipt is stored and paid
  };
  std::shared_ptr<ElencoRicevute> schermo;
  QList<Scrittura> scritture;
  for (const Modifica& m : modifiche())
    scritture << Scrittura{m.nome, [&m](PagateSEPA& f, qint64 id) { f.cambiaSullaScheda(id, m.cambia); },
                           "SepaBPM1-20261214-093000"};
  scritture << Scrittura{"eliminata sulla scheda",
                         [](PagateSEPA& f, qint64) {
                           ElencoRicevuteCollaboratore elenco(f.contesto());
                           elenco.idDip = 1;
                           const QList<RigaRicevuteDip> righe = elenco.visRicevuteDIP(2026, 2026);
                           f.rispondi({true, true});
                           EXPECT_TRUE(elenco.elimina(righe.first(), true)) << f.voci().toStdString();
                         },
                         ""}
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
                            f.esegui("update ricevute set idRimborsoViaggio = ?, totRimborsoViaggio = ? where id = ?",
                                     {foglio, Money::daEuro(15).valoreSQL(), id});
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
    EXPECT_TRUE(f.bonifici(QTime(9, 45), false).fileXML.isEmpty()) << "paid twice";
  }
}

// Another PC's SEPA run changes the receipt's payment while the card's last
// question is on screen (paid it, paid it again with another file, took its
// file back): the change or the delete answered Yes is refused, saying so,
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
       "La ricevuta è stata pagata nel frattempo con il file SEPA " + altroFile +
           ": riaprirla e ripetere la modifica."},
      {"eliminata, file annullato", true, primoFile, "",
       "La ricevuta non risulta più pagata con il file SEPA " + primoFile +
           ": riaprirla e ripetere l'eliminazione."},
  };
  const QString righe = "select ricevute.id || '|' || ricevute.deleted || '|' || ricevute.netto || '|' || "
                        "coalesce(ricevute.idBonificoSEPA, '-') || '|' || (select count(*) from qualRic where "
                        "qualRic.idRicevuta = ricevute.id and qualRic.deleted = 0) from ricevute order by ricevute.id";
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    PagateSEPA f;
    const qint64 id = f.dallaScheda(8);
    ASSERT_GT(id, 0);
    if (!k.prima.isEmpty()) f.esegui("update ricevute set idBonificoSEPA = ? where id = ?", {k.prima, id});
    // The last question: the card's confirmation, or the list's.
    const QString ultima = k.elimina ? "Sei sicuro di voler eliminare la ricevuta selezionata"
                                     : "Confermi la modifica della ricevuta selezionata?";
    QString scritte;  // the rows once the other PC has written
    const auto altroPC = [&] {
      if (!f.c.interazione.voci.last().testo.startsWith(ultima)) return;
      if (k.dopo.isEmpty())
        f.esegui("update ricevute set idBonificoSEPA = null where id = ?", {id});
      else
        f.esegui("update ricevute set idBonificoSEPA = ? where id = ?", {k.dopo, id});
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
