#include "risposta_dialogo.h"

#include <QApplication>
#include <QWidget>

namespace brivanto::test {

RispostaDialogo::RispostaDialogo(QString nome, std::function<void(QWidget&)> azione)
    : nome_(std::move(nome)), azione_(std::move(azione)) {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    QWidget* dialogo = QApplication::activeModalWidget();
    if (!dialogo || dialogo->objectName() != nome_ || dialogo->property("rispostaData").toInt() == 1) return;
    dialogo->setProperty("rispostaData", 1);
    ++volte_;
    azione_(*dialogo);
  });
  timer_.start();
}

}  // namespace brivanto::test
