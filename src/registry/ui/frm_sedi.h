#pragma once

#include <QDialog>
#include <memory>

#include "sedi.h"

namespace Ui {
class frmSedi;
}

namespace brivanto {

// "Gestione Sedi": the places where collaborators work.
class frmSedi final : public QDialog {
  Q_OBJECT

 public:
  explicit frmSedi(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmSedi() override;

 private:
  void riempiElenco(bool conIndirizzo);
  void selezione();
  void modifica();
  void salva();
  void elimina();
  void annulla();
  void modoInserimento();
  void svuotaCampi();
  void cRegioni_Click();
  void cProvince_Click();

  const Contesto& c_;
  std::unique_ptr<Ui::frmSedi> ui_;
  Sedi sedi_;
  bool caricamento_ = false;
  bool svuotando_ = false;  // the fields being emptied: the province list stays as it is
};

}  // namespace brivanto
