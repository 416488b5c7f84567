// The support dialog on screen: the direct message opens its fields, a
// missing one is told and focused, the description is kept to 250
// characters without apostrophes, and a declined send keeps the text.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_supporto.h"
#include "impostazioni.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::controllo;
using test::Utenze;

TEST(FinestraSupporto, LaRichiestaDirettaControllaICampi) {
  Utenze u;
  // Set before the dialog is built, because its label shows this address.
  u.c.impostazioni.opzHdEmail = "assistenza@brivanto.it";
  frmSupporto f(u.c.contesto(), "Brivanto - mario");
  f.show();
  EXPECT_EQ(controllo<QLabel>(f, "labEmail")->text(), "Email: assistenza@brivanto.it");
  EXPECT_FALSE(controllo<QWidget>(f, "fraRichiesta")->isVisible());
  controllo<QToolButton>(f, "cmdEmail")->click();
  EXPECT_EQ(u.c.azioni.eventi.last(), "apri mailto:assistenza@brivanto.it");

  controllo<QToolButton>(f, "cmdMessaggio")->click();
  EXPECT_TRUE(controllo<QWidget>(f, "fraRichiesta")->isVisible());
  auto* descrizione = controllo<QPlainTextEdit>(f, "tDescrHelp");
  EXPECT_EQ(f.focusWidget(), descrizione);
  // The text is 11 characters plus 300, 311 in all, and is cut to 250, so 239 of the x remain. The
  // apostrophe becomes a backtick, one for one, and does not change the length.
  descrizione->setPlainText("l'archivio " + QString(300, u'x'));
  EXPECT_EQ(descrizione->toPlainText().size(), 250);
  EXPECT_TRUE(descrizione->toPlainText().startsWith("l`archivio x"));

  // Name and telephone are both empty here; the name is the one reported, and it takes the focus.
  controllo<QPushButton>(f, "cmdInvia")->click();
  EXPECT_EQ(u.ultimoMessaggio(), "Specificare il nome della persona da ricontattare");
  EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "txtRefContatto"));

  controllo<QLineEdit>(f, "txtRefContatto")->setText("Mario Rossi");
  controllo<QLineEdit>(f, "txtTelContatto")->setText("333 1234567");
  controllo<QPushButton>(f, "cmdInvia")->click();
  // No answer was prepared in this test, and the question counts as declined: the dialog stays
  // without an accepted result and the description is not cleared.
  EXPECT_TRUE(u.c.interazione.voci.last().domanda) << "asked before sending";
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(descrizione->toPlainText().size(), 250) << "declined, the text stays";
}

TEST(FinestraSupporto, AssistenzaRemotaRiduceLaFinestraPrincipale) {
  Utenze u;
  // Declared before the dialog, so it is still alive for as long as the dialog can use its
  // pointer.
  QWidget principale;
  principale.show();
  // Has to be set before the click, which starts the remote assistance only recorded here as an
  // event.
  u.c.azioni.assistenzaInstallata = true;
  frmSupporto f(u.c.contesto(), "Brivanto", &principale);
  controllo<QToolButton>(f, "cmdRemoto")->click();
  EXPECT_TRUE(u.c.azioni.eventi.contains("assistenza remota"));
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The main window is minimized as the dialog closes with an accepted result.
  EXPECT_TRUE(principale.isMinimized());
}
