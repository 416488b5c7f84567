// The word under a field of a number, wherever the field sits in its
// window, at an 11 pt desktop font; the controls it lies over.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "filtro_tasti.h"
#include "tasti_prova.h"

using namespace brivanto;

// The word stays within the window and is read whole: moved left at the
// window's right edge, its lines wrapped where the window is narrower than
// its text, above the field where there is no room under it.
TEST(AvvisoCampo, StaNellaFinestraESiLeggeTutto) {
  const test::CarattereDesktop undici(11);
  const struct {
    const char* nome;
    QSize finestra;
    QRect campo;
  } casi[] = {
      {"at the right edge", {700, 200}, {600, 20, 90, 24}},
      {"in a narrow window", {260, 200}, {10, 20, 120, 24}},
      {"at the bottom edge", {700, 120}, {10, 90, 120, 24}},
      {"at the bottom right corner of a narrow window", {260, 200}, {130, 170, 120, 24}},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    QWidget finestra;
    finestra.resize(k.finestra);
    auto* campo = new QLineEdit(&finestra);
    campo->setGeometry(k.campo);
    campo->setAccessibleName("Q.tà");
    installaFiltroTasti(campo, GenereNumero::quantita);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    campo->setFocus();
    test::tastierino("1,000.50");
    EXPECT_EQ(test::avviso(), "Il campo «Q.tà» non riconosce «1,000.50» come un numero: la virgola separa i decimali, "
                              "i punti prima di essa le migliaia.");
    test::avvisoLeggibile(campo);
  }
}

// The word under a field lies over the button below it, as "Letto come
// 40.000,00" under the card's "Importo" lay over "Memorizza": a click on the
// button's covered part, sent where the window system sends it (the window
// on top at that point), is the button's.
TEST(AvvisoCampo, IlPulsanteSottoLaParolaPrendeIlClic) {
  QWidget finestra;
  finestra.resize(400, 200);
  auto* campo = new QLineEdit(&finestra);
  campo->setGeometry(10, 20, 120, 24);
  campo->setAccessibleName("Importo");
  installaFiltroTasti(campo, GenereNumero::importo);
  auto* pulsante = new QPushButton("Memorizza", &finestra);
  pulsante->setGeometry(10, 46, 160, 30);
  int clic = 0;
  QObject::connect(pulsante, &QPushButton::clicked, [&clic] { ++clic; });
  finestra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
  campo->setFocus();
  test::tastierino("40.000");
  ASSERT_EQ(test::avviso(), "Letto come 40.000,00");
  const QLabel* parola = filtroDelCampo(campo)->avviso();
  const QRect coperta = QRect(parola->mapToGlobal(QPoint(0, 0)), parola->size())
                            .intersected(QRect(pulsante->mapToGlobal(QPoint(0, 0)), pulsante->size()));
  ASSERT_FALSE(coperta.isEmpty()) << "the word lies over the button";
  QWindow* sopra = QGuiApplication::topLevelAt(coperta.center());
  ASSERT_TRUE(sopra);
  QTest::mouseClick(sopra, Qt::LeftButton, {}, sopra->mapFromGlobal(coperta.center()));
  EXPECT_EQ(clic, 1);
}
