#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

#include "filtro_tasti.h"

// A user's hands on a field: keys one by one with the keypad's point, the
// context menu's "Incolla", the mouse pressed on its text and dragged.
namespace brivanto::test {

// Types the text into the widget with the focus, key by key, the window
// drawing itself between two keys; each "." is the keypad's point.
inline void tastierino(const char* testo) {
  for (const char* c = testo; *c; ++c) {
    QWidget* w = QApplication::focusWidget();
    if (*c == '.')
      QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
    else
      QTest::keyClick(w, *c);
    QApplication::processEvents();
  }
}

// The Delete key to the widget with the focus, with the character the
// keyboard of an X11 desktop gives it (DEL).
inline void canc() {
  QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
  QApplication::processEvents();
}

// Puts the text on the clipboard and chooses the paste of the field's
// context menu, as the right button opens it.
inline void incollaDalMenu(QWidget* campo, const QString& testo) {
  QApplication::clipboard()->setText(testo);
  const QPoint dove(4, 4);
  QContextMenuEvent evento(QContextMenuEvent::Mouse, dove, campo->mapToGlobal(dove));
  QApplication::sendEvent(campo, &evento);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "no context menu";
  QAction* incolla = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste") || a->text().contains(QLatin1String("Paste")) ||
        a->text().contains(QLatin1String("Incolla")))
      incolla = a;
  ASSERT_TRUE(incolla) << "no paste in the menu";
  incolla->trigger();
  menu->close();
  QApplication::processEvents();
  // The desktop gives the window back its focus when the menu closes.
  if (!QApplication::activeWindow()) {
    QApplication::setActiveWindow(campo->window());
    campo->setFocus(Qt::PopupFocusReason);
    QApplication::processEvents();
  }
}

// The x, in the field, where a click puts its cursor at `posizione`: the
// middle of the run of x that do.
inline int xDellaPosizione(QLineEdit* campo, int posizione) {
  int primo = -1, ultimo = -1;
  for (int x = 0; x < campo->width(); ++x)
    if (campo->cursorPositionAt(QPoint(x, campo->height() / 2)) == posizione) {
      if (primo < 0) primo = x;
      ultimo = x;
    }
  EXPECT_GE(primo, 0) << "no x puts the cursor at " << posizione;
  return (primo + ultimo) / 2;
}

// The left button pressed on the field's text where its cursor would go to
// `da`, the mouse moved two pixels at a time to where it would go to `a`,
// and released there: through the window, as a hand gives it, so each
// event reaches the widget that took the press. `da` == `a` is a click.
inline void trascinaSulTesto(QLineEdit* campo, int da, int a) {
  QWindow* finestra = campo->window()->windowHandle();
  const int y = campo->height() / 2;
  const auto punto = [&](int x) { return campo->mapTo(campo->window(), QPoint(x, y)); };
  const int inizio = xDellaPosizione(campo, da), fine = xDellaPosizione(campo, a);
  QTest::mousePress(finestra, Qt::LeftButton, {}, punto(inizio));
  for (int x = inizio; x != fine;) {
    x = inizio < fine ? std::min(x + 2, fine) : std::max(x - 2, fine);
    QTest::mouseMove(finestra, punto(x));
  }
  QTest::mouseRelease(finestra, Qt::LeftButton, {}, punto(fine));
  QApplication::processEvents();
}

// The word shown beside the field can be read: within the field's window,
// clear of the field, and its text laid out in the label's room (its lines
// wrapped at blanks) fits it, no word wider than the room nor a line below.
inline void avvisoLeggibile(QLineEdit* campo) {
  const FiltroTasti* filtro = filtroDelCampo(campo);
  const QLabel* avviso = filtro ? filtro->avviso() : nullptr;
  ASSERT_TRUE(avviso && avviso->isVisible()) << "no word beside the field";
  const auto testo = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  const QRect finestra(campo->window()->mapToGlobal(QPoint(0, 0)), campo->window()->size());
  const QRect parola(avviso->mapToGlobal(QPoint(0, 0)), avviso->size());
  EXPECT_TRUE(finestra.contains(parola)) << testo(parola) << " out of " << testo(finestra);
  EXPECT_FALSE(parola.intersects(QRect(campo->mapToGlobal(QPoint(0, 0)), campo->size()))) << "over the field";
  const int m = avviso->margin();
  const QRect spazio = avviso->contentsRect().adjusted(m, m, -m, -m);
  const QRect serve =
      avviso->fontMetrics().boundingRect(QRect(0, 0, spazio.width(), 100000), Qt::TextWordWrap, avviso->text());
  EXPECT_LE(serve.width(), spazio.width()) << avviso->text().toStdString();
  EXPECT_LE(serve.height(), spazio.height()) << avviso->text().toStdString();
}

// What shows beside a field: a refusal or a reading ("" when nothing).
inline QString avviso() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* l = qobject_cast<QLabel*>(w); l && l->objectName() == QLatin1String("avvisoCampo") && l->isVisible())
      return l->text();
  return {};
}

}  // namespace brivanto::test
