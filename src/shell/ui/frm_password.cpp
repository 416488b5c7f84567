/*
 * Changes the password of one user. logica_ says whether the current password is required, which
 * enables or disables its box, and then receives all three texts on cmdSalva. Success accepts the
 * dialog; a failure keeps it open with the focus moved by the field name in the result.
 */
#include "frm_password.h"

#include "campi_form.h"
#include "centra_form.h"
#include "ui_frm_password.h"
#include "vista_elenco.h"

namespace brivanto {

frmPassword::frmPassword(const Contesto& contesto, qint64 idUtente, const QString& nome, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmPassword>()), logica_(contesto, idUtente, nome) {
  ui_->setupUi(this);
  const bool proprio = logica_.attualeRichiesta();
  ui_->et_tPWDattuale->setEnabled(proprio);
  ui_->tPWDattuale->setEnabled(proprio);
  ui_->cmdSalva->setDefault(true);
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmPassword::cmdSalva_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

frmPassword::~frmPassword() = default;

void frmPassword::cmdSalva_Click() {
  const EsitoAzione<> esito = logica_.salva(ui_->tPWDattuale->text(), ui_->tPWD1->text(), ui_->tPWD2->text());
  if (esito) {
    accept();
    return;
  }
  metteFuoco(this, esito.focus());
  // Only the current password has its text selected, so typing replaces it; the selection follows
  // metteFuoco() so the focus change comes first.
  if (esito.focus() == ui_->tPWDattuale->objectName()) selezionaTesto(ui_->tPWDattuale);
}

}  // namespace brivanto
