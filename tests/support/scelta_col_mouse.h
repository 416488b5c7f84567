#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>

namespace brivanto::test {

// The user opens a list with a click on its field, moves the pointer to
// `punto` on the screen and clicks there; a null `punto` first becomes the
// middle of entry `voce` as the list shows it now, so the same click can be
// made again. The entry then chosen. (Moved onto an entry, the list takes
// the click at once, as it does for a person, with no wait for a double
// click's time.)
inline int sceltaColMouse(QComboBox& scelta, QPoint& punto, int voce) {
  QTest::mouseClick(&scelta, Qt::LeftButton);
  QAbstractItemView* vista = scelta.view();
  EXPECT_TRUE(vista->isVisible());
  QWidget* voci = vista->viewport();
  if (punto.isNull()) punto = voci->mapToGlobal(vista->visualRect(vista->model()->index(voce, 0)).center());
  const QPoint qui = voci->mapFromGlobal(punto);
  QMouseEvent spostamento(QEvent::MouseMove, qui, punto, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(voci, &spostamento);
  QTest::mouseClick(voci, Qt::LeftButton, {}, qui);
  EXPECT_FALSE(vista->isVisible());
  return scelta.currentIndex();
}

}  // namespace brivanto::test
