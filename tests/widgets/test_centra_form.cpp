// Dialogs open in the middle of the window that opens them.
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "centra_form.h"

using namespace brivanto;

namespace {

void riempi(QDialog& d) { (new QVBoxLayout(&d))->addWidget(new QLabel("Gestione degli archivi", &d)); }

}  // namespace

TEST(CentraForm, SullaFinestraCheLoApre) {
  QMainWindow principale;
  principale.setGeometry(40, 60, 700, 500);
  principale.show();
  const QPoint centro = principale.geometry().center();
  // A child dialog, and a dialog of its own (the login, shown while the
  // main window is still disabled).
  QDialog figlio(&principale), solo;
  for (QDialog* d : {&figlio, &solo}) {
    riempi(*d);
    centraForm(*d);
    EXPECT_LE((d->geometry().center() - centro).manhattanLength(), 3) << d->geometry().center().x();
    EXPECT_EQ(d->size(), d->sizeHint());
  }
  // No window on screen: the middle of the screen.
  principale.hide();
  QDialog senza;
  riempi(senza);
  centraForm(senza);
  const QRect area = senza.screen()->availableGeometry();
  EXPECT_LE((senza.geometry().center() - area.center()).manhattanLength(), 3);
}
