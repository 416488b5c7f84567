#pragma once

#include <QDialog>
#include <memory>

#include "supporto.h"

namespace Ui {
class frmSupporto;
}

namespace brivanto {

// "Supporto tecnico": four ways to reach the help desk; the direct message
// opens the request's fields in the dialog.
class frmSupporto final : public QDialog {
  Q_OBJECT

 public:
  // `titoloPrincipale`: the main window's caption, which names the user.
  frmSupporto(const Contesto& contesto, QString titoloPrincipale, QWidget* genitore = nullptr);
  ~frmSupporto() override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void cmdRemoto_Click();
  void cmdMessaggio_Click();
  void cmdInvia_Click();
  void tDescrHelp_Change();

  Contesto c_;
  QString titoloPrincipale_;
  std::unique_ptr<Ui::frmSupporto> ui_;
  Supporto supporto_;
};

}  // namespace brivanto
