/*
 * Drives the template editor through its widgets, looked up by object name and fed with clicks, a
 * signal and a focus event instead of a real user. The single test is one session: every step
 * starts from the state the step before it left, so loading has to come before the move.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "frm_editor_modelli.h"

using namespace brivanto;

namespace {

template <class T>
T* figlio(QWidget& w, const char* nome) {
  // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value; the
  // failure prints the name looked for.
  T* f = w.findChild<T*>(QLatin1String(nome));
  EXPECT_NE(f, nullptr) << nome;
  return f;
}

QStringList testi(QTableWidget* g) {
  QStringList t;
  for (int r = 0; r < g->rowCount(); ++r) t << g->item(r, 1)->text() + u' ' + g->item(r, 2)->text();
  return t;
}

// Read mode shows nothing new; Modifica loads the header and the items,
// and the moves reorder the grid.
TEST(FrmModelli, ModificaCaricaESpostaLeVoci) {
  test::DatiContratti d;
  d.modello();
  frmModelli f(d.c());
  auto* premesse = figlio<QTableWidget>(f, "gridPremesse");
  EXPECT_EQ(figlio<QComboBox>(f, "cContrattiPers")->currentText(), "Istruttori");
  EXPECT_EQ(premesse->rowCount(), 0);
  EXPECT_FALSE(figlio<QWidget>(f, "frameIntestazione")->isEnabled());
  figlio<QPushButton>(f, "cmdVisual")->click();
  EXPECT_EQ(figlio<QPlainTextEdit>(f, "tTitolo")->toPlainText(), "ACCORDO SPORTIVO");
  ASSERT_EQ(premesse->rowCount(), 4);
  EXPECT_TRUE(premesse->item(2, 2)->text().startsWith("-> Disciplina"));
  EXPECT_EQ(figlio<QTableWidget>(f, "gridAccordi")->item(2, 2)->foreground().color(), QColor(150, 150, 150));
  EXPECT_FALSE(figlio<QPushButton>(f, "cmdGiu")->isEnabled());
  premesse->setCurrentCell(0, 2);
  // Setting the current cell does not emit itemClicked, so the signal is sent by hand before the
  // move.
  emit premesse->itemClicked(premesse->item(0, 2));
  figlio<QPushButton>(f, "cmdGiu")->click();
  EXPECT_TRUE(testi(premesse)[0].startsWith("1 "));
  EXPECT_TRUE(testi(premesse)[1].startsWith("2 L’associazione"));
  EXPECT_EQ(premesse->currentRow(), 1);
  // A blank footer takes the second signature away.
  auto* piede = figlio<QPlainTextEdit>(f, "tPiepagina");
  piede->setPlainText(QStringLiteral("   "));
  // The window is never shown, so leaving the field is simulated by sending it the event.
  QFocusEvent uscita(QEvent::FocusOut);
  QApplication::sendEvent(piede, &uscita);
  EXPECT_FALSE(figlio<QCheckBox>(f, "ckFirma2")->isChecked());
  EXPECT_FALSE(figlio<QCheckBox>(f, "ckFirma2")->isEnabled());
}

}  // namespace
