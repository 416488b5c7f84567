#include "frm_password.h"

#include "centra_form.h"
#include "sessione.h"
#include "ui_frm_password.h"
#include "utenti.h"
#include "vista_elenco.h"

namespace brivanto {

frmPassword::frmPassword(const Contesto& contesto, qint64 idUtente, const QString& nome, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmPassword>()), idUtente_(idUtente), nome_(nome) {
  ui_->setupUi(this);
  const bool proprio = idUtente == c_.sessione.idUtenteCorrente;
  ui_->et_tPWDattuale->setEnabled(proprio);
  ui_->tPWDattuale->setEnabled(proprio);
  ui_->cmdSalva->setDefault(true);
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmPassword::cmdSalva_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

frmPassword::~frmPassword() = default;

void frmPassword::cmdSalva_Click() {
  switch (cambiaPassword(c_, idUtente_, nome_, ui_->tPWDattuale->text(), ui_->tPWD1->text(), ui_->tPWD2->text())) {
    case EsitoPassword::cambiata:
      accept();
      return;
    case EsitoPassword::attualeErrata:
      ui_->tPWDattuale->setFocus();
      selezionaTesto(ui_->tPWDattuale);
      return;
    case EsitoPassword::diverse:
      ui_->tPWD1->setFocus();
      return;
    case EsitoPassword::nonScritta:
      return;
  }
}

}  // namespace brivanto
