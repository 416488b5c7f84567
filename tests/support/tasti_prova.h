#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

// A user's hands on a field: keys one by one with the keypad's point, and
// the context menu's "Incolla".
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

// What shows beside a field: a refusal or a reading ("" when nothing).
inline QString avviso() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* l = qobject_cast<QLabel*>(w); l && l->objectName() == QLatin1String("avvisoCampo") && l->isVisible())
      return l->text();
  return {};
}

}  // namespace brivanto::test
