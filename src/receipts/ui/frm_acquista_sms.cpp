/*
 * Shows what logica_ offers for buying SMS packages and passes the user's choices back to it.
 * Selecting a row sends its index to logica_, whose amount and reason are then read again.
 */
#include "frm_acquista_sms.h"

#include <QListWidget>
#include <QStyle>

#include "centra_form.h"
#include "ui_frm_acquista_sms.h"

namespace brivanto {

frmAcquistaSMS::frmAcquistaSMS(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmAcquistaSMS>()), logica_(contesto) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The list keeps the order of pacchetti(), because the row number is what scegli receives.
  for (const PacchettoSMS& p : logica_.pacchetti()) ui_->cPacchettiSMS->addItem(p.voce);
  ui_->lIntestazione->setText(logica_.intestatario());
  ui_->lIBAN->setText(logica_.iban());
  ui_->lNota->setText(logica_.nota());
  ui_->frBonifico->setVisible(logica_.bonificoOfferto());
  ui_->frCarta->setVisible(logica_.cartaOfferta());
  ui_->lOppure->setVisible(logica_.bonificoOfferto() && logica_.cartaOfferta());
  ui_->cmdPayPal->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  connect(ui_->cPacchettiSMS, &QListWidget::currentRowChanged, this, &frmAcquistaSMS::cPacchettiSMS_Click);
  connect(ui_->cmdPayPal, &QToolButton::clicked, this, [this] { logica_.pagaConCarta(); });
  ui_->cPacchettiSMS->setCurrentRow(0);
  // With no packages the current row stays -1 and no signal comes, so this call fills the labels
  // in that case too.
  cPacchettiSMS_Click(ui_->cPacchettiSMS->currentRow());
  centraForm(*this);
}

// Defined here, where the Ui class is complete, as unique_ptr needs to delete it.
frmAcquistaSMS::~frmAcquistaSMS() = default;

void frmAcquistaSMS::cPacchettiSMS_Click(int riga) {
  logica_.scegli(riga);
  ui_->lImporto->setText(logica_.importo());
  ui_->lCausale->setText(logica_.causale());
}

}  // namespace brivanto
