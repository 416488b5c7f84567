/*
 * Declares the dialog for custom qualifications, whose rules and current id live in qualifiche_.
 */
#pragma once

#include <QDialog>
#include <memory>

#include "qualifiche.h"

namespace Ui {
class frmQualifiche;
}

namespace brivanto {

// "Qualifiche personalizzate": the users' own qualifications.
class frmQualifiche final : public QDialog {
  Q_OBJECT

 public:
  explicit frmQualifiche(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmQualifiche() override;

 private:
  void carica();
  void modifica();
  void salva();
  void elimina();
  void modoInserimento();

  // Held by reference, so the Contesto passed in must outlive the dialog.
  const Contesto& c_;
  std::unique_ptr<Ui::frmQualifiche> ui_;
  Qualifiche qualifiche_;
};

}  // namespace brivanto
