#pragma once

#include <QDialog>
#include <memory>

#include "testo_email.h"

namespace Ui {
class frmTestoEmail;
}

namespace brivanto {

// "Visualizza / Modifica testo dell'email": the subject and body of one
// kind of document, with the merge fields of the kind.
class frmTestoEmail final : public QDialog {
  Q_OBJECT

 public:
  frmTestoEmail(const Contesto& contesto, QChar tipo, QWidget* genitore = nullptr);
  ~frmTestoEmail() override;

 private:
  TestiEmail mostrati() const;
  void cCampiUnione_Click(int indice);
  void cmdSalva_Click();
  void cmdAnnulla_Click();

  std::unique_ptr<Ui::frmTestoEmail> ui_;
  TestoEmail logica_;
};

}  // namespace brivanto
