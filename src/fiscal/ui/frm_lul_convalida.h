#pragma once

#include <QDialog>
#include <memory>

#include "lul_convalida.h"

namespace Ui {
class frmConvalidaLUL;
}

namespace brivanto {

// "Vidimazione cedolini buste paga": the profile, the numbers the ticked
// drafts take, the declaration and "Esegui vidimazione".
class frmConvalidaLUL final : public QDialog {
  Q_OBJECT

 public:
  frmConvalidaLUL(const Contesto& contesto, qint64 idProfilo, const QList<qint64>& idPagine,
                  QWidget* genitore = nullptr);
  ~frmConvalidaLUL() override;

 private:
  void cmdConvalida_Click();

  std::unique_ptr<Ui::frmConvalidaLUL> ui_;
  ConvalidaLUL logica_;
};

}  // namespace brivanto
