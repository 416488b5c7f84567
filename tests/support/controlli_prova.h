#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLatin1String>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace brivanto::test {

// A control of a form by name; fails the test when there is none.
template <typename T>
T* controllo(QWidget& f, const char* nome) {
  auto* w = f.findChild<T*>(QLatin1String(nome));
  EXPECT_TRUE(w) << nome;
  return w;
}

// The desktop's font at the points given while it lives, as a desktop set
// larger has it; the font before again afterwards.
class CarattereDesktop {
 public:
  explicit CarattereDesktop(int punti) {
    QFont carattere = prima_;
    carattere.setPointSize(punti);
    QApplication::setFont(carattere);
  }
  ~CarattereDesktop() { QApplication::setFont(prima_); }
  CarattereDesktop(const CarattereDesktop&) = delete;
  CarattereDesktop& operator=(const CarattereDesktop&) = delete;

 private:
  const QFont prima_ = QApplication::font();
};

// The visible fields (line edits, lists) of a part of a form that are drawn
// lower than their text needs, cut: their names.
inline QStringList campiSchiacciati(const QWidget& parte) {
  QStringList schiacciati;
  for (const QWidget* campo : parte.findChildren<QWidget*>()) {
    if (!campo->isVisible() || (!qobject_cast<const QLineEdit*>(campo) && !qobject_cast<const QComboBox*>(campo)))
      continue;
    if (campo->height() < campo->minimumSizeHint().height()) schiacciati << campo->objectName();
  }
  return schiacciati;
}

}  // namespace brivanto::test
