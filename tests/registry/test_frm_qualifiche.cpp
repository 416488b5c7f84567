// "Qualifiche": the contract types and the user's qualifications as the
// logic lists them, refusals that focus their field, a qualification added,
// then modified with "Modifica" and "Annulla" on the same button.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_qualifiche.h"

using namespace brivanto;
using test::controllo;
using FinestraQualifiche = test::Archivi;

// One window goes through two refusals, an insert and a modification, with the outcome read from
// the messages, the focus, the list and finally the table. A refusal keeps the chosen contract
// type, while a successful insert clears both fields.
TEST_F(FinestraQualifiche, RifiutiInserimentoEModifica) {
  // Existing rows would upset the counts below.
  esegui("delete from qualifiche");
  esegui("insert into qualifiche (id, idTipoContratto, descrizione, standard) values (1, 1, 'Istruttore', 1), "
         "(2, 1, 'Coach', 0)");
  frmQualifiche f(contesto);
  f.show();
  auto* tipi = controllo<QComboBox>(f, "cTipiContratto");
  auto* lista = controllo<QListWidget>(f, "lQualifiche");
  auto* nuovo = controllo<QLineEdit>(f, "tNuovo");
  auto* aggiungi = controllo<QPushButton>(f, "cmdAggiungi");
  auto* modifica = controllo<QPushButton>(f, "cmdModifica");
  EXPECT_EQ(tipi->currentIndex(), -1);
  // The type is looked up by its text, so the test does not depend on its position; findText gives
  // -1 when it is missing.
  const int sportivi = tipi->findText(QStringLiteral("Sportivi"), Qt::MatchContains);
  ASSERT_GE(sportivi, 0);
  // Istruttore has standard 1 and is left out, so only Coach is listed.
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), "[Sportivi] Coach");

  nuovo->setText(QStringLiteral("Preparatore"));
  aggiungi->click();
  EXPECT_EQ(messaggi(), QStringList({"Specificare una tipologia di contratto!"}));
  EXPECT_EQ(f.focusWidget(), tipi);
  tipi->setCurrentIndex(sportivi);
  // Spaces around the name and its case do not make it a new one.
  nuovo->setText(QStringLiteral(" coach "));
  aggiungi->click();
  EXPECT_EQ(messaggi(), QStringList({"La qualifica indicata è già presente nell'elenco!"}));
  EXPECT_EQ(f.focusWidget(), nuovo);

  nuovo->setText(QStringLiteral("Preparatore"));
  // The type is not chosen again: this insert relies on the one left by the refusal.
  aggiungi->click();
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(1)->text(), "[Sportivi] Preparatore");
  EXPECT_EQ(tipi->currentIndex(), -1);
  EXPECT_EQ(nuovo->text(), "");

  // Loaded for modification after the Yes; "Annulla" goes back to insert.
  lista->setCurrentRow(0);
  c.interazione.risposte = {true};
  modifica->click();
  EXPECT_EQ(nuovo->text(), "Coach");
  EXPECT_EQ(tipi->currentIndex(), sportivi);
  EXPECT_EQ(modifica->text(), "Annulla");
  EXPECT_EQ(aggiungi->text(), "Modifica");
  // The loaded qualification cannot be deleted while it is being modified.
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdElimina")->isEnabled());
  nuovo->setText(QStringLiteral("Allenatore"));
  aggiungi->click();
  // Allenatore comes first by id because it took over row 2, where Coach was, instead of adding a
  // third.
  EXPECT_EQ(elenco("select descrizione from qualifiche where standard = 0 order by id"), "Allenatore,Preparatore");
  EXPECT_EQ(aggiungi->text(), "Aggiungi");
  EXPECT_EQ(modifica->text(), "Modifica");
}
