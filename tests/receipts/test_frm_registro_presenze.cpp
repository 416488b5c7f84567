// The attendance register's window on a real database: the choices that
// lead to a contract's row, the entry modes, storing and editing from the
// window, the two views and the calendar drawn in its grid; the web
// attendance tabs it hosts.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "club_web.h"
#include "frm_registro_presenze.h"
#include "griglia_presenze.h"
#include "tasti_prova.h"

using namespace brivanto;

namespace {

// Mario Rossi (built-in qualification 1, Istruttore) has one contract at NORD, with an hours row and a days row.
struct Finestra : test::DatiAperti {
  Finestra() : test::DatiAperti(QDateTime(QDate(2026, 3, 14), QTime(9, 0))) {
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi'), (2, 'Anna', 'Bianchi')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, totQualifiche) "
           "values (10, 1, 1, 1, '2025-09-01', '2026-06-30', '2026-06-30', 2), "
           "(11, 2, 1, 1, '2025-09-01', '2026-06-30', '2026-06-30', 1)");
    esegui("insert into qualContr (id, idContratto, idQualifica, idUMcompenso, compenso) values "
           "(100, 10, 1, 1, 200000), (101, 10, 1, 2, 500000), (110, 11, 1, 1, 100000)");
  }
};

void scegli(QWidget& w, const char* combo, const QString& testo) {
  auto* c = test::controllo<QComboBox>(w, combo);
  const int i = c->findText(testo);
  ASSERT_GE(i, 0) << combo << " " << testo.toStdString();
  c->setCurrentIndex(i);
}

QString cella(QTableView* griglia, int riga, int colonna) {
  return griglia->model()->index(riga, colonna).data().toString();
}

}  // namespace

TEST(FinestraPresenze, DallaSceltaAllaPresenzaNelCalendario) {
  Finestra f;
  frmPresenze form(f.c.contesto());
  // Opened in the calendar view, nothing to store yet.
  EXPECT_EQ(form.windowTitle(), "Presenze");
  EXPECT_TRUE(test::controllo<QTreeView>(form, "listPresenze")->isHidden());
  EXPECT_FALSE(test::controllo<QPushButton>(form, "cmdCalendario")->isEnabled());
  EXPECT_FALSE(test::controllo<QGroupBox>(form, "frameINSpresenza")->isEnabled());
  EXPECT_EQ(test::controllo<QComboBox>(form, "cValidita")->currentText(), "Attivo");
  EXPECT_EQ(test::controllo<QComboBox>(form, "cCentriP")->currentText(), "NORD") << "a single centre is chosen by itself";
  EXPECT_EQ(test::controllo<QComboBox>(form, "cMesiP")->currentText(), "Marzo");
  EXPECT_EQ(test::controllo<QComboBox>(form, "cGiornoP")->currentText(), "14");
  EXPECT_EQ(test::controllo<QComboBox>(form, "cCollaboratori")->count(), 2);

  scegli(form, "cCollaboratori", "ROSSI Mario");
  EXPECT_EQ(f.c.sessione.idDipCorrente, 1);
  EXPECT_EQ(test::controllo<QComboBox>(form, "cContrattiP")->currentIndex(), 0) << "the only contract is chosen";
  EXPECT_TRUE(test::controllo<QGroupBox>(form, "frameINSpresenza")->isEnabled());
  EXPECT_EQ(test::controllo<QComboBox>(form, "cQualificaP")->count(), 2);

  // Hours: the times give the quantity.
  test::controllo<QComboBox>(form, "cQualificaP")->setCurrentIndex(0);
  EXPECT_EQ(test::controllo<QLabel>(form, "labPresenze")->text(), "Tot. ore");
  EXPECT_FALSE(test::controllo<QComboBox>(form, "cIore")->isHidden());
  scegli(form, "cGiornoP", "02");
  for (const auto& [combo, testo] : {std::pair{"cIore", "09"}, {"cImin", "00"}, {"cFore", "10"}, {"cFmin", "30"}})
    scegli(form, combo, testo);
  EXPECT_TRUE(test::controllo<QPushButton>(form, "cmdAddPresenza")->isEnabled());
  test::controllo<QPushButton>(form, "cmdAddPresenza")->click();
  EXPECT_EQ(f.righe("select totale || '|' || giorno from presenze"), "1.5|2026-03-02");
  EXPECT_EQ(test::controllo<QComboBox>(form, "cIore")->currentText(), "") << "ready for the next day";

  // Days: a fixed "1", ready again after the store.
  test::controllo<QComboBox>(form, "cQualificaP")->setCurrentIndex(1);
  EXPECT_EQ(test::controllo<QLabel>(form, "labPresenze")->text(), "Tot. giorni");
  EXPECT_FALSE(test::controllo<QLineEdit>(form, "tTotPresenze")->isEnabled());
  EXPECT_EQ(test::controllo<QLineEdit>(form, "tTotPresenze")->text(), "1");
  EXPECT_TRUE(test::controllo<QComboBox>(form, "cIore")->isHidden());
  scegli(form, "cGiornoP", "02");
  test::controllo<QPushButton>(form, "cmdAddPresenza")->click();
  EXPECT_EQ(test::controllo<QLineEdit>(form, "tTotPresenze")->text(), "1");

  // The calendar: March 2026 starts on Sunday.
  auto* griglia = test::controllo<QTableView>(form, "gridPresenzeMese");
  EXPECT_FALSE(griglia->isHidden());
  EXPECT_EQ(griglia->model()->rowCount(), 12);
  EXPECT_EQ(griglia->model()->headerData(0, Qt::Horizontal).toString(), "Lunedì");
  EXPECT_EQ(cella(griglia, 0, 6), "1");
  EXPECT_EQ(cella(griglia, 0, 5), "");
  EXPECT_EQ(cella(griglia, 2, 0), "2");
  EXPECT_EQ(cella(griglia, 3, 0), "1 gg e 1,50 hh");
  EXPECT_EQ(griglia->model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(200, 200, 200));
  EXPECT_TRUE(test::controllo<QPushButton>(form, "cmdStampaPresenze")->isEnabled());
  emit griglia->doubleClicked(griglia->model()->index(3, 0));
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("Per modificare una presenza devi visualizzare"));

  // The table view: two rows; the summary beside them.
  test::controllo<QPushButton>(form, "cmdTabella")->click();
  auto* lista = test::controllo<QTreeView>(form, "listPresenze");
  EXPECT_FALSE(lista->isHidden());
  EXPECT_TRUE(griglia->isHidden());
  EXPECT_EQ(lista->model()->rowCount(), 2);
  EXPECT_EQ(test::controllo<QTreeView>(form, "listRiepPresenze")->model()->rowCount(), 2);
  form.reject();
  EXPECT_EQ(f.c.sessione.idDipCorrente, 0);
}

// Hours typed with the keypad's point are hours and a fraction of one, a
// paste of two cells gives the first, a minus is refused with the field's
// name; the stored hours read back.
TEST(FinestraPresenze, LeOreColPuntoDelTastierino) {
  const struct {
    const char* nome;
    std::function<void(QLineEdit*)> gesti;
    const char* totale;
  } casi[] = {
      {"1.250", [](QLineEdit*) { test::tastierino("1.250"); }, "1.25"},
      {"0.750", [](QLineEdit*) { test::tastierino("0.750"); }, "0.75"},
      {"2.5", [](QLineEdit*) { test::tastierino("2.5"); }, "2.5"},
      {"3 and 4 pasted as two cells",
       [](QLineEdit* ore) {
         QApplication::clipboard()->setText("3\t4");
         QTest::keyClick(ore, Qt::Key_V, Qt::ControlModifier);
       },
       "3"},
      {"-4 from the context menu, then 2",
       [](QLineEdit* ore) {
         test::incollaDalMenu(ore, "-4");
         EXPECT_EQ(test::avviso(), "Il campo «Tot. ore» non accetta valori negativi.");
         EXPECT_EQ(ore->text(), "");
         test::tastierino("2");
       },
       "2"},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    Finestra f;
    frmPresenze form(f.c.contesto());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    scegli(form, "cCollaboratori", "ROSSI Mario");
    test::controllo<QComboBox>(form, "cQualificaP")->setCurrentIndex(0);
    scegli(form, "cGiornoP", "02");
    auto* ore = test::controllo<QLineEdit>(form, "tTotPresenze");
    ore->setFocus();
    QApplication::processEvents();  // the whole text selected as the field takes the focus
    ore->clear();
    k.gesti(ore);
    test::controllo<QPushButton>(form, "cmdAddPresenza")->click();
    EXPECT_EQ(f.righe("select totale from presenze"), k.totale);
  }
}

// A double click edits the row in place: the choices are locked, the day
// may move, and storing puts the window back to adding.
TEST(FinestraPresenze, ModificaDallElenco) {
  Finestra f;
  f.esegui("insert into presenze (id, idDip, idCentro, idQualContr, giorno, totale, unitaMisura, sorgente) values "
           "(7, 1, 1, 100, '2026-03-02', 2, 'hh', 'W')");
  frmPresenze form(f.c.contesto());
  scegli(form, "cCollaboratori", "ROSSI Mario");
  test::controllo<QComboBox>(form, "cQualificaP")->setCurrentIndex(0);
  test::controllo<QPushButton>(form, "cmdTabella")->click();
  auto* lista = test::controllo<QTreeView>(form, "listPresenze");
  ASSERT_EQ(lista->model()->rowCount(), 1);
  emit lista->doubleClicked(lista->model()->index(0, 1));
  EXPECT_EQ(test::controllo<QPushButton>(form, "cmdAddPresenza")->text(), "Modifica");
  EXPECT_FALSE(test::controllo<QComboBox>(form, "cContrattiP")->isEnabled());
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_TRUE(test::controllo<QComboBox>(form, "cQualificaP")->isHidden());
  EXPECT_EQ(test::controllo<QLabel>(form, "labQualificaP")->text(), "Istruttore (generica / non definito)");
  EXPECT_EQ(test::controllo<QLineEdit>(form, "tTotPresenze")->text(), "2,00");
  scegli(form, "cGiornoP", "04");
  test::controllo<QLineEdit>(form, "tTotPresenze")->setText("3");
  test::controllo<QPushButton>(form, "cmdAddPresenza")->click();
  EXPECT_EQ(f.righe("select giorno || '|' || cast(totale * 10 as integer) || '|' || sorgente from presenze"),
            "2026-03-04|30|A");
  EXPECT_EQ(test::controllo<QPushButton>(form, "cmdAddPresenza")->text(), "Aggiungi");
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_EQ(test::controllo<QComboBox>(form, "cGiornoP")->currentIndex(), -1);
}

// From the collaborator card: that collaborator alone, whatever the state.
TEST(FinestraPresenze, DallaSchedaDelCollaboratore) {
  Finestra f;
  f.c.sessione.idDipCorrente = 2;
  frmPresenze form(f.c.contesto());
  auto* collaboratori = test::controllo<QComboBox>(form, "cCollaboratori");
  ASSERT_EQ(collaboratori->count(), 1);
  EXPECT_EQ(collaboratori->currentText(), "BIANCHI Anna");
  scegli(form, "cValidita", "Scaduto");
  EXPECT_EQ(collaboratori->count(), 1);
  EXPECT_EQ(f.c.sessione.idDipCorrente, 2);
}

// February of a year that is not a leap one, starting on Monday: four
// weeks, the header and eight rows; days bold on grey, totals plain.
TEST(GrigliaPresenze, FebbraioInNoveRighe) {
  ModelloCalendarioPresenze modello;
  modello.mostra(disponiMese(2021, 2));
  EXPECT_EQ(modello.rowCount(), 8);
  EXPECT_EQ(modello.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "Domenica");
  EXPECT_EQ(modello.index(0, 0).data().toString(), "1");
  EXPECT_EQ(modello.index(6, 6).data().toString(), "28");
  EXPECT_TRUE(modello.index(6, 6).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(modello.index(7, 6).data(Qt::BackgroundRole).isValid());
}

// The register hosts the three tabs; a download ends a pending save of the
// enablement; saved managers reach the other tabs' filters and, on yes,
// the enablement tab opens; the tutorial of the web tabs.
TEST(FinestraPresenzeWeb, LeSchedeSiParlano) {
  test::ClubWEB f;
  frmPresenze registro(f.c.contesto());
  auto* schede = test::controllo<QTabWidget>(registro, "tabPresenze");
  QStringList titoli;
  for (int i = 0; i < schede->count(); ++i) titoli << schede->tabText(i);
  EXPECT_EQ(titoli, QStringList({"Presenze", "Download", "Autorizz.", "Resp."}));

  test::controllo<QAbstractButton>(registro, "cmdVerifica")->click();
  test::modelloVista(registro, "listUtenti")->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(test::controllo<QAbstractButton>(registro, "cmdModuloWeb")->isEnabled());
  test::controllo<QAbstractButton>(registro, "cmdRecuperaPresenze")->click();
  EXPECT_FALSE(test::controllo<QAbstractButton>(registro, "cmdModuloWeb")->isEnabled());

  auto* responsabili = test::controllo<QComboBox>(registro, "cCollaboratori2");
  test::controllo<QAbstractButton>(registro, "ckResp")->click();
  responsabili->setCurrentIndex(responsabili->findText("BIANCHI Anna"));
  emit test::controllo<QTreeView>(registro, "listCollFree")->doubleClicked(test::modelloVista(registro, "listCollFree")->index(0, 0));
  f.c.interazione.risposte = {true};
  test::controllo<QAbstractButton>(registro, "cmdResponsabili")->click();
  EXPECT_GE(test::controllo<QComboBox>(registro, "cResponsabili")->findText("BIANCHI Anna"), 0);
  EXPECT_GE(test::controllo<QComboBox>(registro, "cResponsabili2")->findText("BIANCHI Anna"), 0);
  EXPECT_EQ(test::modelloVista(registro, "listUtenti")->rowCount(), 0) << "the enablement tree emptied";
  EXPECT_EQ(schede->currentIndex(), 2);

  test::controllo<QAbstractButton>(registro, "cmdTAB4")->click();
  EXPECT_EQ(f.c.azioni.eventi.last(), "apri https://www.brivanto.it/videotutorial-configurazione-modulo-presenze/");
}

// At the desktop's font and at 11 points, the register as it opens on a
// contract of a template with several rows: the weekdays of the calendar
// and the contract's whole description read whole.
TEST(FinestraPresenze, OgniTestoInteroAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    Finestra f;
    f.esegui("insert into modelliContratti (id, descrizione) values (1, 'Contratto istruttori stagione')");
    f.esegui("update contratti set idModello = 1 where id = 10");
    frmPresenze form(f.c.contesto());
    scegli(form, "cCollaboratori", "ROSSI Mario");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.grab();  // laid out as it is drawn
    EXPECT_EQ(test::controllo<QComboBox>(form, "cContrattiP")->currentText(),
              "#10 (NORD) Contratto istruttori stagione * qualifiche multiple * [30/06/2026]");
    EXPECT_EQ(test::campiSchiacciati(form), QStringList());
    EXPECT_EQ(test::testiTagliati(form), QStringList());
  }
}
