#pragma once

#include <QLatin1String>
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

}  // namespace brivanto::test
