// The validation dialog on screen: the profile and numbers from its logic,
// the declaration focused when not ticked, and the validation done.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "bozze_prova.h"
#include "controlli_prova.h"
#include "frm_lul_convalida.h"
#include "lul_convalida.h"

using namespace brivanto;
using test::controllo;

// The same form is tried twice: first without the declaration, which leaves it open with the focus
// on the tick box, then with it. Two drafts starting from 50 take the numbers 50 and 51, since the
// last is 50 + 2 - 1.
TEST(FinestraConvalidaLUL, DichiarazioneRichiestaPoiVidimazione) {
  test::BozzeDiMarzo d;
  frmConvalidaLUL f(d.contesto(), d.idProfilo, d.pagine);
  f.show();
  // Built from the same arguments as the form, it supplies the expected texts. The check for a
  // non-empty name keeps two blanks from passing as a match.
  const ConvalidaLUL logica(d.contesto(), d.idProfilo, d.pagine);
  EXPECT_EQ(controllo<QLabel>(f, "labRagSoc")->text(), logica.ragioneSociale());
  EXPECT_FALSE(logica.ragioneSociale().isEmpty());
  EXPECT_EQ(controllo<QLabel>(f, "labSede")->text(), logica.sede());
  EXPECT_EQ(controllo<QLabel>(f, "lNextNum")->text(), "50");
  EXPECT_EQ(controllo<QLabel>(f, "lTotDOC")->text(), "2");
  EXPECT_EQ(controllo<QLabel>(f, "lLastNum")->text(), "51");

  controllo<QPushButton>(f, "cmdConvalida")->click();
  EXPECT_TRUE(d.c.interazione.voci.last().testo.startsWith("Per poter procedere alla vidimazione"));
  EXPECT_EQ(f.focusWidget(), controllo<QCheckBox>(f, "ckConferma"));
  EXPECT_EQ(f.result(), QDialog::Rejected);

  controllo<QCheckBox>(f, "ckConferma")->setChecked(true);
  // Two answers are queued because the validation asks for more than the tick.
  d.c.interazione.risposte = {true, true};
  controllo<QPushButton>(f, "cmdConvalida")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(d.colonna("select NumeroLUL from LibroUnico where stato = 'V' order by NumeroLUL"), "50,51");
}
