#pragma once

#include <QDialog>
#include <memory>

#include "new_utente.h"

namespace Ui {
class frmNewUtente;
}

namespace brivanto {

// "Nuovo utente": a name and its password, twice.
class frmNewUtente final : public QDialog {
  Q_OBJECT

 public:
  explicit frmNewUtente(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmNewUtente() override;

  // The name of the user added; "" when none was.
  const QString& nome() const { return nome_; }

 private:
  void cmdAggiungi_Click();

  std::unique_ptr<Ui::frmNewUtente> ui_;
  NuovoUtente logica_;
  QString nome_;
};

}  // namespace brivanto
