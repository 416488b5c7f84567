#pragma once

#include <QDialog>
#include <memory>

#include "utenti.h"

namespace Ui {
class frmNewUtente;
}

namespace brivanto {

// "Nuovo utente": a name and its password, twice.
class frmNewUtente final : public QDialog {
  Q_OBJECT

 public:
  frmNewUtente(const Contesto& contesto, Utenti& utenti, QWidget* genitore = nullptr);
  ~frmNewUtente() override;

  // The name of the user added; "" when none was.
  const QString& nome() const { return nome_; }

 private:
  void cmdAggiungi_Click();

  std::unique_ptr<Ui::frmNewUtente> ui_;
  Utenti& utenti_;
  QString nome_;
};

}  // namespace brivanto
