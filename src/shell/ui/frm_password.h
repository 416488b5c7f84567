#pragma once

#include <QDialog>
#include <memory>

#include "password.h"

namespace Ui {
class frmPassword;
}

namespace brivanto {

// "Password": the new password of the user chosen in the users dialog; the
// user in use gives his current one first.
class frmPassword final : public QDialog {
  Q_OBJECT

 public:
  frmPassword(const Contesto& contesto, qint64 idUtente, const QString& nome, QWidget* genitore = nullptr);
  ~frmPassword() override;

 private:
  void cmdSalva_Click();

  std::unique_ptr<Ui::frmPassword> ui_;
  CambioPassword logica_;
};

}  // namespace brivanto
