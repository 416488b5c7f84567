// The contracts tab of the collaborator card on a real database: a stored
// contract loads into the tab without asking, saying or writing anything,
// while the user's own changes reach the tab's handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "contesto_di_prova.h"
#include "frm_contratti_collaboratore.h"
#include "presenze_web.h"
#include "servizio_presenze_finto.h"
#include "tasti_prova.h"
#include "vista_elenco.h"

using namespace brivanto;

namespace {

// Collaborator 3 with contract 10 at centre 1, net of tax, one row of the
// built-in instructor and one receipt.
struct TabContratti : test::DatiAperti {
  TabContratti() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    c.sessione.idPostazione = 7;
    c.impostazioni.opzNoHelp = 1;
    esegui("insert into dipendenti (id, nome, cognome, IDregione, IDcomune) values (3, 'Mario', 'Rossi', 1, 1)");
    esegui("insert into centriSportivi (id, sigla, ragioneSociale) values (1, 'NORD', 'Polisportiva Nord')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, idUMCompenso, dataContratto, "
           "inizio, fine, dataFineEFF, totQualifiche, compLordo) values (10, 3, 1, 1, 0, 1, '2026-09-01', "
           "'2026-09-01', '2027-06-30', '2027-06-30', 1, 0)");
    esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idUMcompenso, compenso) values "
           "(10, 1, 1, 1, 1, 250000)");
    esegui("insert into ricevute (idDip, idContratto, annoRif, NumMeseRif) values (3, 10, 2026, 10)");
  }
  void esegui(const QString& sql) { EXPECT_TRUE(c.db.strSQL3.esegui(sql)) << sql.toStdString(); }
  QString contratto() {
    return righe("select idCentro || '|' || IDtipoContratto || '|' || compLordo || '|' || inizio || '|' || fine || "
                 "'|' || totQualifiche from contratti where id = 10");
  }
  // The tab of collaborator 3 with contract 10 opened for modification, and
  // its first row selected.
  void apri(SchedaContratti& tab) {
    tab.prepara(3, false, "Mario", "Rossi");
    auto* elenco = test::controllo<QTreeWidget>(tab, "listContratti");
    elenco->setCurrentItem(elenco->topLevelItem(0));
    c.interazione.risposte = {true};
    emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
    auto* righe = test::controllo<QTreeWidget>(tab, "listQualifiche");
    righe->setCurrentItem(righe->topLevelItem(0));
    emit righe->itemClicked(righe->topLevelItem(0), 0);
  }
  test::ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
};

}  // namespace

// Loading turns the box of the gross off on a contract with receipts and
// sets the type and the unit: none of it asks the user, clears the rows or
// reaches the database. The user's own click on the box asks, and a refusal
// puts it back without asking again.
TEST(FinestraContratti, IlContrattoCaricatoNonChiedeNulla) {
  TabContratti f;
  SchedaContratti tab(f.c.contesto(), f.web);
  tab.prepara(3, false, "Mario", "Rossi");
  auto* elenco = test::controllo<QTreeWidget>(tab, "listContratti");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  const QString prima = f.contratto();
  QSignalSpy modifica(&tab, &SchedaContratti::modifica);
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Sei sicuro di voler modificare il contratto?");
  EXPECT_EQ(test::controllo<QPushButton>(tab, "cmdInsContratto")->text(), "Modifica contratto");
  EXPECT_EQ(idSelezionato(test::controllo<QComboBox>(tab, "cTipiContratto")), 1);
  EXPECT_EQ(idSelezionato(test::controllo<QComboBox>(tab, "cCentri")), 1);
  EXPECT_EQ(idSelezionato(test::controllo<QComboBox>(tab, "cUMcompensi")), 1);
  EXPECT_EQ(test::controllo<QLineEdit>(tab, "tFine")->text(), "30/06/2027");
  EXPECT_EQ(test::controllo<QTreeWidget>(tab, "listQualifiche")->topLevelItemCount(), 1);
  auto* lordo = test::controllo<QCheckBox>(tab, "ckLordo");
  EXPECT_FALSE(lordo->isChecked());
  ASSERT_EQ(modifica.size(), 1);
  EXPECT_TRUE(modifica[0][0].toBool());
  EXPECT_EQ(f.contratto(), prima);

  f.c.interazione.risposte = {false};
  lordo->setChecked(true);
  ASSERT_EQ(f.c.interazione.voci.size(), 2);
  EXPECT_TRUE(f.c.interazione.voci[1].testo.startsWith("Stai modificando la modalità di calcolo"));
  EXPECT_FALSE(lordo->isChecked());
  EXPECT_EQ(f.contratto(), prima);
}

// A new contract: the type the user picks offers its units and
// qualifications, and the unit picked lays out the monthly commitment.
// Cancelled after a centre was chosen, the tab asks first (Enter keeps
// the choices), then is laid out for no type.
TEST(FinestraContratti, LaSceltaDellUtenteArrivaAiCampi) {
  TabContratti f;
  SchedaContratti tab(f.c.contesto(), f.web);
  tab.prepara(3, false, "Mario", "Rossi");
  auto* unita = test::controllo<QComboBox>(tab, "cUMcompensi");
  auto* qualifiche = test::controllo<QComboBox>(tab, "cQualifiche");
  auto* tipi = test::controllo<QComboBox>(tab, "cTipiContratto");
  auto* centri = test::controllo<QComboBox>(tab, "cCentri");
  centri->setCurrentIndex(centri->findData(1));
  tipi->setCurrentIndex(tipi->findData(1));
  EXPECT_GT(unita->count(), 0);
  EXPECT_GT(qualifiche->count(), 0);
  EXPECT_TRUE(qualifiche->isEnabled());
  EXPECT_EQ(qualifiche->currentIndex(), -1);
  int oraria = -1;
  for (int i = 0; i < unita->count() && oraria < 0; ++i)
    if (unita->itemText(i).contains("orario")) oraria = i;
  ASSERT_GE(oraria, 0);
  unita->setCurrentIndex(oraria);
  EXPECT_EQ(test::controllo<QLabel>(tab, "labelCampi33")->text(), "Impegno mensile (hh)");
  EXPECT_TRUE(test::controllo<QLineEdit>(tab, "tPrevBudget")->isEnabled());

  tipi->setCurrentIndex(tipi->findData(2));
  EXPECT_EQ(test::controllo<QLabel>(tab, "et_cDiscipline0")->text(), "Settore");
  auto* annulla = test::controllo<QPushButton>(tab, "cmdAnnContratto");
  f.c.interazione.risposte = {false};  // Enter
  annulla->click();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Sei sicuro di voler eliminare i dati finora inseriti?");
  EXPECT_TRUE(f.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(idSelezionato(tipi), 2) << "what was chosen stays";
  EXPECT_EQ(idSelezionato(centri), 1);
  f.c.interazione.risposte = {true};
  annulla->click();
  EXPECT_EQ(tipi->currentIndex(), -1);
  EXPECT_EQ(centri->currentIndex(), -1);
  EXPECT_EQ(test::controllo<QLabel>(tab, "et_cDiscipline0")->text(), "Disciplina");
  annulla->click();
  EXPECT_EQ(f.c.interazione.voci.size(), 2) << "an empty new contract goes without a question";
}

// The single site and the generic discipline a contract names are shown
// as chosen: in the card's contract list and in the rows being edited.
TEST(FinestraContratti, SedeEDisciplinaScelteSiVedono) {
  TabContratti f;
  SchedaContratti tab(f.c.contesto(), f.web);
  tab.prepara(3, false, "Mario", "Rossi");
  auto* elenco = test::controllo<QTreeWidget>(tab, "listContratti");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  EXPECT_EQ(elenco->topLevelItem(0)->text(3), "generica");
  elenco->setCurrentItem(elenco->topLevelItem(0));
  f.c.interazione.risposte = {true};
  emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
  auto* righe = test::controllo<QTreeWidget>(tab, "listQualifiche");
  ASSERT_EQ(righe->topLevelItemCount(), 1);
  EXPECT_EQ(righe->topLevelItem(0)->text(0), "UNICA");
  EXPECT_EQ(righe->topLevelItem(0)->text(2), "generica");
}

// A stored contract opened and cancelled unchanged goes without a question.
// A row removed, or the end typed anew, is asked about first: Yes puts the
// contract back as stored, Enter keeps the edit, ready to store.
TEST(FinestraContratti, LeModificheAlContrattoSiChiedonoPrimaDiAnnullare) {
  TabContratti f;
  SchedaContratti tab(f.c.contesto(), f.web);
  tab.prepara(3, false, "Mario", "Rossi");
  auto* elenco = test::controllo<QTreeWidget>(tab, "listContratti");
  auto* righe = test::controllo<QTreeWidget>(tab, "listQualifiche");
  auto* annulla = test::controllo<QPushButton>(tab, "cmdAnnContratto");
  auto* memorizza = test::controllo<QPushButton>(tab, "cmdInsContratto");
  auto* fine = test::controllo<QLineEdit>(tab, "tFine");
  auto& voci = f.c.interazione.voci;
  const auto apri = [&] {
    elenco->setCurrentItem(elenco->topLevelItem(0));
    f.c.interazione.risposte = {true};
    emit elenco->itemDoubleClicked(elenco->topLevelItem(0), 0);
    ASSERT_EQ(memorizza->text(), "Modifica contratto");
    voci.clear();
  };
  const QString prima = f.contratto();
  apri();
  annulla->click();
  EXPECT_TRUE(voci.isEmpty());
  EXPECT_EQ(memorizza->text(), "Crea contratto");

  apri();
  righe->setCurrentItem(righe->topLevelItem(0));
  emit righe->itemClicked(righe->topLevelItem(0), 0);
  test::controllo<QPushButton>(tab, "cmdEliminaQual")->click();
  ASSERT_EQ(righe->topLevelItemCount(), 0);
  f.c.interazione.risposte = {true};
  annulla->click();
  ASSERT_EQ(voci.size(), 1);
  EXPECT_EQ(voci[0].testo, "Sei sicuro di voler annullare le modifiche?");
  EXPECT_TRUE(voci[0].noPredefinito);
  EXPECT_EQ(memorizza->text(), "Crea contratto");
  EXPECT_EQ(f.contratto(), prima);
  EXPECT_EQ(f.righe("select count(*) from qualContr where idContratto = 10 and deleted = 0"), "1");

  apri();
  QTest::keyClick(fine, Qt::Key_End);
  QTest::keyClick(fine, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClicks(fine, "31/07/2027");
  f.c.interazione.risposte = {false};  // Enter
  annulla->click();
  ASSERT_EQ(voci.size(), 1);
  EXPECT_EQ(voci[0].testo, "Sei sicuro di voler annullare le modifiche?");
  EXPECT_EQ(memorizza->text(), "Modifica contratto");
  EXPECT_EQ(fine->text(), "31/07/2027");
  memorizza->click();
  EXPECT_EQ(f.righe("select fine from contratti where id = 10"), "2027-07-31");
}

// A row's unit amount takes no minus sign: typed, it is refused with the
// field's name and the row is not added (never made 4). Its percentage
// reads the point as the decimal comma as every rate does, and one beyond
// 100 is refused at the reading with its name, not cut to 1; the stored row
// reads back.
TEST(FinestraContratti, ImportoEPercentualeDellaRigaSiLeggonoComeOgniNumero) {
  const struct {
    const char* compenso;
    const char* percentuale;
    const char* rifiuto;  // "" when the row is stored
    const char* compensoRiga;
    double percentualeRiga;
  } casi[] = {
      {"-4", "12.500", "Il campo «Importo unitario» non accetta valori negativi.", "250000", 0},
      {"4", "12.500", "", "40000", 12.5},
      {"12.5", "0.750", "", "125000", 0.75},
      {"4", "1.000,5", "Il campo «% su incasso» accetta solo una percentuale da 0 a 100.", "250000", 0},
      {"4", "100,5", "Il campo «% su incasso» accetta solo una percentuale da 0 a 100.", "250000", 0},
      {"4", "100", "", "40000", 100},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.percentuale);
    TabContratti f;
    SchedaContratti tab(f.c.contesto(), f.web);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    f.apri(tab);
    test::controllo<QPushButton>(tab, "cmdModQual")->click();
    for (auto [campo, tasti] : {std::pair{"tCompenso", k.compenso}, {"tPercentuale", k.percentuale}}) {
      auto* e = test::controllo<QLineEdit>(tab, campo);
      e->setFocus();
      QApplication::processEvents();  // the whole text selected as the field takes the focus
      if (*tasti == '-') {
        test::tastierino("-");
        EXPECT_EQ(test::avviso(), "Il campo «Importo unitario» non accetta valori negativi.");
        ++tasti;
      }
      test::tastierino(tasti);
    }
    f.c.interazione.voci.clear();
    test::controllo<QPushButton>(tab, "cmdInsQual")->click();
    if (*k.rifiuto) {
      ASSERT_EQ(f.c.interazione.voci.size(), 1);
      EXPECT_EQ(f.c.interazione.voci[0].testo, k.rifiuto);
    } else {
      EXPECT_TRUE(f.c.interazione.voci.isEmpty());
      test::controllo<QPushButton>(tab, "cmdInsContratto")->click();
    }
    const QString riga = "select %1 from qualContr where idContratto = 10 and deleted = 0";
    EXPECT_EQ(f.righe(riga.arg("compenso")), k.compensoRiga);
    EXPECT_EQ(f.righe(riga.arg("percentuale")).toDouble(), k.percentualeRiga);
  }
}

// A row removed from the list while no receipt paid on it; before the
// contract is stored another PC pays a share of the takings on it. The
// store is refused with nothing written, and the row is back in the list,
// selected; stored again, the contract keeps it.
TEST(FinestraContratti, UnaRigaPagataNelFrattempoTornaNelContratto) {
  TabContratti f;
  f.esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idUMcompenso, compenso) values "
           "(10, 1, 2, 1, 1, 300000)");
  const QString riga = f.righe("select min(id) from qualContr");
  SchedaContratti tab(f.c.contesto(), f.web);
  f.apri(tab);
  auto* righe = test::controllo<QTreeWidget>(tab, "listQualifiche");
  ASSERT_EQ(righe->topLevelItemCount(), 2);
  const QString testo = righe->topLevelItem(0)->text(1);
  test::controllo<QPushButton>(tab, "cmdEliminaQual")->click();
  ASSERT_EQ(righe->topLevelItemCount(), 1);

  f.esegui("insert into qualRic (idRicevuta, idQualContr, percentuale, incasso, totCompenso) values ((select id from "
           "ricevute), " + riga + ", 10, 1000000, 100000)");
  auto* memorizza = test::controllo<QPushButton>(tab, "cmdInsContratto");
  f.c.interazione.voci.clear();
  memorizza->click();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Esistono delle ricevute emesse con degli importi"));
  EXPECT_EQ(memorizza->text(), "Modifica contratto");
  ASSERT_EQ(righe->topLevelItemCount(), 2);
  EXPECT_EQ(righe->currentItem(), righe->topLevelItem(0));
  EXPECT_EQ(righe->topLevelItem(0)->text(1), testo);
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "0");
  EXPECT_EQ(f.righe("select deleted from qualContr where id = " + riga + " union all select deleted from qualRic"),
            "0,0");

  memorizza->click();
  EXPECT_EQ(memorizza->text(), "Crea contratto");
  EXPECT_EQ(f.righe("select count(*) from qualContr where idContratto = 10 and deleted = 0"), "2");
  EXPECT_EQ(f.righe("select deleted from qualRic"), "0");
}
