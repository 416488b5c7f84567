#pragma once

#include <QDialog>
#include <memory>

#include "login.h"

namespace Ui {
class frmLogin;
}

class QTimer;

namespace brivanto {

// "Login Brivanto": the name and password asked at start when login is
// required. Accepted once a user is admitted; rejected by "Annulla".
class frmLogin final : public QDialog {
  Q_OBJECT

 public:
  explicit frmLogin(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmLogin() override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void attendi();

  Contesto c_;
  std::unique_ptr<Ui::frmLogin> ui_;
  Login login_;
  QTimer* attesa_;
};

}  // namespace brivanto
