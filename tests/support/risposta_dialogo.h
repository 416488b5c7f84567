#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace brivanto::test {

// Acts on a modal dialog as soon as it is on screen, as the user would: a
// test can then drive a real window whose dialogs wait for a person.
class RispostaDialogo final : public QObject {
 public:
  RispostaDialogo(QString nome, std::function<void(QWidget&)> azione);
  // How many times the dialog came up.
  int volte() const { return volte_; }

 private:
  QString nome_;
  std::function<void(QWidget&)> azione_;
  QTimer timer_;
  int volte_ = 0;
};

}  // namespace brivanto::test
