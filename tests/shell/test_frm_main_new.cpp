// The main window as a user first sees it: at its smallest size and on a
// common office screen, every caption of the command band, every filter
// label and every legend and counter shows whole, and each command has its
// picture.
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"

using namespace brivanto;

namespace {

// The window's own labels that say something (the hover descriptions wrap,
// the busy overlay is hidden; the first-use help is a window of its own).
bool daLeggere(const QLabel& l, const QWidget& finestra) {
  return l.window() == &finestra && l.isVisible() && !l.text().isEmpty() && !l.wordWrap() &&
         l.objectName() != QLatin1String("infoAllinea");
}

// Calls its action each time the watched window is shown.
class AllaComparsa final : public QObject {
 public:
  AllaComparsa(QObject* genitore, std::function<void()> azione) : QObject(genitore), azione_(std::move(azione)) {}
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Show) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

TEST(FinestraPrincipale, OgniDidascaliaIntera) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  for (const QSize dimensione : {f.finestra.minimumSize(), QSize(1366, 768)}) {
    SCOPED_TRACE(dimensione.width());
    f.finestra.showNormal();
    f.finestra.resize(dimensione);
    QApplication::processEvents();
    ASSERT_EQ(f.finestra.width(), dimensione.width());
    int pulsanti = 0;
    for (const QToolButton* b : f.finestra.findChildren<QToolButton*>()) {
      if (b->window() != &f.finestra || !b->isVisible() || b->toolButtonStyle() != Qt::ToolButtonTextUnderIcon) continue;
      ++pulsanti;
      EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
      EXPECT_LE(b->geometry().right(), f.finestra.centralWidget()->width()) << b->text().toStdString();
    }
    EXPECT_GE(pulsanti, 16);
    for (const QLabel* l : f.finestra.findChildren<QLabel*>())
      if (daLeggere(*l, f.finestra)) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
      }
  }
  f.finestra.close();
}

// The band is laid out for the settings before the window first shows: the
// commands an installation lacks never appear on screen.
TEST(FinestraPrincipale, LaBandaNasceGiaDisposta) {
  for (const bool sportRick : {false, true}) {
    test::FinestraDiProva f;
    f.c.impostazioni.opzSportRick = sportRick;
    f.c.impostazioni.opzG2Zucchetti = 0;
    QStringList vistiAllaPrimaComparsa;
    bool mostrata = false;
    f.finestra.installEventFilter(new AllaComparsa(&f.finestra, [&] {
      if (std::exchange(mostrata, true)) return;
      for (const char* nome : {"cmdSportRick", "cmdG2Zucchetti", "cTIPS", "Command2"})
        if (!f.finestra.findChild<QWidget*>(nome)->isHidden()) vistiAllaPrimaComparsa << nome;
    }));
    f.finestra.mostra();
    EXPECT_TRUE(mostrata);
    EXPECT_EQ(vistiAllaPrimaComparsa,
              sportRick ? QStringList({"cmdSportRick", "Command2"}) : QStringList({"Command2"}));
    f.finestra.close();
  }
}
