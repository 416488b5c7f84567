/*
 * Asks the user to choose between two kinds of contract and returns the answer. Each button stores
 * its value through scegli, which then closes the dialog.
 */
#include "frm_scelta_contratto.h"

#include "centra_form.h"
#include "ui_frm_scelta_contratto.h"

namespace brivanto {

frmSceltaContratto::frmSceltaContratto(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::frmSceltaContratto>()) {
  ui_->setupUi(this);
  setFixedSize(sizeHint());
  connect(ui_->cmdORDA, &QPushButton::clicked, this, [this] { scegli(SceltaContratto::orda); });
  connect(ui_->cmdRETT, &QPushButton::clicked, this, [this] { scegli(SceltaContratto::rettificato); });
  centraForm(*this);
}

frmSceltaContratto::~frmSceltaContratto() = default;

void frmSceltaContratto::scegli(SceltaContratto scelta) {
  scelta_ = scelta;
  accept();
}

SceltaContratto chiediSceltaContratto(QWidget* genitore) {
  frmSceltaContratto scelta(genitore);
  // The result of exec isn't used: the answer is read from the dialog while it still exists.
  scelta.exec();
  return scelta.scelta();
}

}  // namespace brivanto
