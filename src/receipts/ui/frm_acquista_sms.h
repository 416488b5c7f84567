#pragma once

#include <QDialog>
#include <memory>

#include "acquista_sms.h"

namespace Ui {
class frmAcquistaSMS;
}

namespace brivanto {

// "Acquisto SMS": the packages, the transfer's amount and reason for the
// chosen one, and the card payment.
class frmAcquistaSMS final : public QDialog {
  Q_OBJECT

 public:
  explicit frmAcquistaSMS(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmAcquistaSMS() override;

 private:
  void cPacchettiSMS_Click(int riga);

  std::unique_ptr<Ui::frmAcquistaSMS> ui_;
  AcquistoSMS logica_;
};

}  // namespace brivanto
