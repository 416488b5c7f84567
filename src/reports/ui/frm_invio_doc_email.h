#pragma once

#include <QDialog>
#include <memory>

#include "doc_via_email.h"
#include "invio_doc_email.h"

namespace Ui {
class frmInvioDocEmail;
}

namespace brivanto {

// "Invio documenti via email": the profile, the texts, and the run that
// sends the documents prepared by the selection window. One run at a time;
// closing the window during a run asks to stop it first.
class frmInvioDocEmail final : public QDialog {
  Q_OBJECT

 public:
  frmInvioDocEmail(const Contesto& contesto, const InvioPreparato& invio, QWidget* genitore = nullptr);
  ~frmInvioDocEmail() override;

  const InvioDocEmail& logica() const { return logica_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void invia();

  Contesto c_;
  std::unique_ptr<Ui::frmInvioDocEmail> ui_;
  InvioDocEmail logica_;
};

}  // namespace brivanto
