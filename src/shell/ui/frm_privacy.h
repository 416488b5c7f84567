#pragma once

#include <QDialog>
#include <memory>

#include "privacy.h"

namespace Ui {
class frmPrivacy;
}

namespace brivanto {

// The two privacy declarations. Accepted: the dialog is accepted; "Non
// accetto" (or Escape) rejects it, and the program ends. No close box.
class frmPrivacy final : public QDialog {
  Q_OBJECT

 public:
  explicit frmPrivacy(Contesto contesto, QWidget* parent = nullptr);
  ~frmPrivacy() override;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void cmdChiudi_Click();
  void mostraRiquadri(bool visibili);

  Contesto c_;
  AccettazionePrivacy accettazione_;
  std::unique_ptr<Ui::frmPrivacy> ui_;
};

}  // namespace brivanto
