// The program's message boxes on screen.
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QDialog>
#include <gtest/gtest.h>

#include "interazione_widget.h"
#include "risposta_dialogo.h"

using namespace brivanto;

// A short message keeps its title whole: the box is wider than the title
// by the room of the title bar's icon and buttons, with the desktop's font
// and at 11 points, as a message and as a question.
TEST(InterazioneWidget, IlTitoloDiUnMessaggioBreveSiLeggeIntero) {
  struct Carattere {
    QFont prima = QApplication::font();
    ~Carattere() { QApplication::setFont(prima); }
  } carattere;
  for (const int punti : {carattere.prima.pointSize(), 11}) {
    SCOPED_TRACE(punti);
    QFont f = carattere.prima;
    f.setPointSize(punti);
    QApplication::setFont(f);
    int larghezza = 0, titolo = 0;
    const test::RispostaDialogo box("", [&](QWidget& w) {
      QFont grassetto = w.font();
      grassetto.setBold(true);
      titolo = QFontMetrics(grassetto).horizontalAdvance(w.windowTitle()) + 4 * QFontMetrics(grassetto).height();
      larghezza = w.width();
      static_cast<QDialog&>(w).reject();
    });
    InterazioneWidget interazione;
    interazione.messaggio("Operazione effettuata", "Eliminazione ricevuta", Icona::informazione);
    EXPECT_EQ(box.volte(), 1);
    EXPECT_GE(larghezza, titolo);
    interazione.domanda("Procedo?", "Eliminazione ricevuta", Icona::domanda, true);
    EXPECT_EQ(box.volte(), 2);
    EXPECT_GE(larghezza, titolo);
  }
}
