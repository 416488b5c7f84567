/*
 * Shows the figures that ConvalidaLUL works out for one profile and a set of pages, and runs the
 * validation on request. The labels are filled once, when the dialog is built.
 */
#include "frm_lul_convalida.h"

#include "centra_form.h"
#include "ui_frm_lul_convalida.h"

namespace brivanto {

frmConvalidaLUL::frmConvalidaLUL(const Contesto& contesto, qint64 idProfilo, const QList<qint64>& idPagine,
                                 QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmConvalidaLUL>()), logica_(contesto, idProfilo, idPagine) {
  ui_->setupUi(this);
  ui_->labRagSoc->setText(logica_.ragioneSociale());
  ui_->labAutNum->setText(logica_.numAut());
  ui_->labAutData->setText(logica_.dataAut());
  ui_->labSede->setText(logica_.sede());
  ui_->lNextNum->setText(QString::number(logica_.prossimo()));
  ui_->lTotDOC->setText(QString::number(logica_.totale()));
  ui_->lLastNum->setText(QString::number(logica_.ultimo()));
  connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->cmdConvalida, &QPushButton::clicked, this, &frmConvalidaLUL::cmdConvalida_Click);
  centraForm(*this);
}

frmConvalidaLUL::~frmConvalidaLUL() = default;

// The state of the declaration box goes to esegui, which decides. Success closes the dialog as
// accepted; otherwise it stays open and the named field gets the focus, the empty name being
// excluded because a null one would match any child.
void frmConvalidaLUL::cmdConvalida_Click() {
  const EsitoAzione<> esito = logica_.esegui(ui_->ckConferma->isChecked());
  if (esito)
    accept();
  else if (QWidget* w = findChild<QWidget*>(esito.focus()); w && !esito.focus().isEmpty())
    w->setFocus();
}

}  // namespace brivanto
