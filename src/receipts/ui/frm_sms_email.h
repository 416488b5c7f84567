#pragma once

#include <QDialog>
#include <QStandardItemModel>
#include <memory>

#include "presenze_web.h"
#include "sms_email.h"

namespace Ui {
class frmSMS_EMAIL;
}

namespace brivanto {

// "Invio SMS & email": the filters, one row per web user with its SMS and
// e-mail marks, the SMS credit with its purchase, and the sending.
class frmSMS_EMAIL final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSMS_EMAIL(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmSMS_EMAIL() override;

  const CredenzialiSmsEmail& logica() const { return logica_; }

 private:
  void cmdFiltra_Click();
  void gridPresenze_Click(const QModelIndex& indice);
  void cmdInvia_Click();
  void mostraRighe();
  void mostraDidascalie();
  void mostraCredito();

  Contesto c_;
  std::unique_ptr<Ui::frmSMS_EMAIL> ui_;
  PresenzeWEB web_;
  CredenzialiSmsEmail logica_;
  QStandardItemModel modello_;
};

// The attendance register's "Password": the window for users with right
// 5, the refusal for the others.
void apriSMS_EMAIL(const Contesto& contesto, QWidget* genitore);

}  // namespace brivanto
