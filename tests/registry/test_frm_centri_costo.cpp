// "Centri di costo" with the daily hours: the list, a refusal that focuses
// its hour field, a cost centre added, then loaded for modification; the
// built-in one can be neither changed nor deleted.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_centri_costo.h"

using namespace brivanto;
using test::controllo;
using FinestraCentriCosto = test::Archivi;

// Drives one window over one database from start to end, so each step begins from what the one
// before it left. The refused entry stays in the fields to be corrected, the row then stored is
// the one modified, and the results are read both from the widgets and from the ccosti table.
TEST_F(FinestraCentriCosto, RifiutoAlCampoInserimentoEModifica) {
  frmCcosti f(contesto, true);
  f.show();
  auto* lista = controllo<QListWidget>(f, "lCCosti");
  auto* nuovo = controllo<QLineEdit>(f, "tNuovo");
  auto* aggiungi = controllo<QPushButton>(f, "cmdAggiungi");
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), "non definito");
  lista->setCurrentRow(0);
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdElimina")->isEnabled());
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdModifica")->isEnabled());

  EXPECT_FALSE(aggiungi->isEnabled()) << "nothing typed";
  nuovo->setText(QStringLiteral("Giovani"));
  controllo<QLineEdit>(f, "tLunVen")->setText(QStringLiteral("8"));
  // 8 on weekdays passes while 24 on Saturday does not, so the message can only come from the
  // Saturday field.
  controllo<QLineEdit>(f, "tSabato")->setText(QStringLiteral("24"));
  aggiungi->click();
  EXPECT_EQ(messaggi(), QStringList({"Verificare il numero di ore indicate per il sabato!"}));
  EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "tSabato"));
  EXPECT_EQ(lista->count(), 1);

  // Only Saturday is typed again: the name and the 8 must have survived the refusal for the row to
  // read "Giovani|8|4".
  controllo<QLineEdit>(f, "tSabato")->setText(QStringLiteral("4"));
  aggiungi->click();
  EXPECT_EQ(elenco("select descrizione || '|' || LunVen || '|' || Sabato from ccosti where id > 1"), "Giovani|8|4");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->currentItem()->text(), "Giovani") << "the one saved stays selected";
  EXPECT_EQ(nuovo->text(), "");
  EXPECT_EQ(aggiungi->text(), "Aggiungi");

  // No row is picked here, as the click acts on the entry the save left selected; the answer is
  // queued beforehand because the question comes during the click.
  c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdModifica")->click();
  EXPECT_EQ(nuovo->text(), "Giovani");
  EXPECT_EQ(controllo<QLineEdit>(f, "tLunVen")->text(), "8");
  EXPECT_EQ(aggiungi->text(), "Modifica");
  nuovo->setText(QStringLiteral("Ragazzi"));
  aggiungi->click();
  // A single name comes back, so the row was renamed in place and no second one added.
  EXPECT_EQ(elenco("select descrizione from ccosti where id > 1"), "Ragazzi");
  EXPECT_EQ(f.idCcostiCorrente(), 0);
}
