// "Discipline": the national list searched as the user types, an entry
// linked to the discipline being written, a refused duplicate that focuses
// the name, a discipline saved with its link and loaded back.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_discipline.h"

using namespace brivanto;
using test::controllo;
using FinestraDiscipline = test::Archivi;

// One window is driven through search, link, insert, refused insert and modification, and each
// step starts from what the previous one left on screen and in the table. The link chosen by
// double click is saved with the name, then both fields empty, which is why the repeated insert
// first asks about a missing link. The final load must bring back the same link text from the
// saved row.
TEST_F(FinestraDiscipline, RicercaCollegamentoEDuplicato) {
  esegui("insert into disciplineCONI (id, codice, sport, disciplina) values (1, 'AA001', 'ACQUATICI', 'Nuoto'), "
         "(2, 'AT002', 'ATLETICA', 'Corsa')");
  frmDisciplineCONI f(contesto);
  f.show();
  auto* coni = controllo<QTreeWidget>(f, "listDisciplineCONI");
  auto* discipline = controllo<QTreeWidget>(f, "listDiscipline");
  auto* nome = controllo<QLineEdit>(f, "tNuovo");
  auto* collegata = controllo<QLabel>(f, "lCONIass");
  EXPECT_EQ(coni->topLevelItemCount(), 3) << "the whole list and the entry for no link";
  ASSERT_EQ(discipline->topLevelItemCount(), 1);
  EXPECT_EQ(discipline->topLevelItem(0)->text(0).toLower(), "generica");

  controllo<QLineEdit>(f, "tRicercaCONI")->setText(QStringLiteral("nuo"));
  // "nuo" matches Nuoto alone; the second row is the entry for no link, which stays at the bottom
  // whatever is typed.
  ASSERT_EQ(coni->topLevelItemCount(), 2);
  EXPECT_EQ(coni->topLevelItem(0)->text(3), "Nuoto");
  controllo<QLineEdit>(f, "tRicercaCONI")->setText(QStringLiteral("nu"));
  EXPECT_EQ(coni->topLevelItemCount(), 2) << "two characters leave the list as it was";
  // Emitting the signal does not move the selection as a real double click would, so the row is
  // made current first.
  coni->setCurrentItem(coni->topLevelItem(0));
  emit coni->itemDoubleClicked(coni->topLevelItem(0), 0);
  EXPECT_EQ(collegata->text(), "1 - AA001 - ACQUATICI - Nuoto");

  nome->setText(QStringLiteral("Nuoto libero"));
  controllo<QPushButton>(f, "cmdAggiungi")->click();
  EXPECT_EQ(elenco("select descrizione || '|' || idCONI || '|' || descrCONI from discipline where id > 1"),
            "Nuoto libero|1|1 - AA001 - ACQUATICI - Nuoto");
  ASSERT_EQ(discipline->topLevelItemCount(), 2);
  EXPECT_EQ(nome->text(), "");
  EXPECT_EQ(collegata->text(), "");

  // The same name again: refused, the name takes the focus.
  nome->setText(QStringLiteral(" NUOTO LIBERO"));
  // This Yes goes to the question about the missing link; the duplicate is refused after it,
  // despite the leading space and the capitals.
  c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdAggiungi")->click();
  EXPECT_EQ(messaggi(), QStringList({"Sei sicuro di non voler associare una disciplina CONI?",
                                     "Il settore / disciplina indicato è già presente nell'elenco!"}));
  EXPECT_EQ(f.focusWidget(), nome);
  EXPECT_EQ(elenco("select count(*) from discipline"), "2");

  // Loaded for modification, with its link.
  QTreeWidgetItem* nuoto = discipline->findItems(QStringLiteral("Nuoto libero"), Qt::MatchExactly).value(0);
  // value(0) gives a null pointer when nothing matches, so the test stops here instead of using
  // it.
  ASSERT_NE(nuoto, nullptr);
  discipline->setCurrentItem(nuoto);
  controllo<QPushButton>(f, "cmdModifica")->click();
  EXPECT_EQ(nome->text(), "Nuoto libero");
  EXPECT_EQ(collegata->text(), "1 - AA001 - ACQUATICI - Nuoto");
  EXPECT_EQ(controllo<QPushButton>(f, "cmdAggiungi")->text(), "Salva");
  // The list is locked while a discipline is loaded, so the selection cannot move away from the
  // one being modified.
  EXPECT_FALSE(discipline->isEnabled());
}
