#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "scaricamento_web.h"

namespace Ui {
class frmScaricamentoWEB;
}

namespace brivanto {

class ModelloAlberoWEB;

// The "Download" tab of the attendance register: the centre, filters and
// month, and the tree of what each row brought from the web attendance
// service.
class frmScaricamentoWEB final : public QWidget {
  Q_OBJECT

 public:
  explicit frmScaricamentoWEB(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmScaricamentoWEB() override;

  // The "Resp." tab saved: the managers again.
  void responsabiliCambiati();
  bool inCorso() const { return logica_.inCorso(); }
  void altroLavoroWEB(std::function<bool()> inCorso) { logica_.altroLavoroWEB(std::move(inCorso)); }

 signals:
  // A run ended (also after a stop).
  void recuperoFinito();

 private:
  void carica();
  void cmdRecuperaPresenze_Click();
  void cResponsabili2_Click();
  void avanza(int fatti, int totale);

  Contesto c_;
  std::unique_ptr<Ui::frmScaricamentoWEB> ui_;
  ScaricamentoPresenzeWEB logica_;
  ModelloAlberoWEB* albero_;
  bool caricando_ = false;  // the combos are filled: their clicks do nothing
};

}  // namespace brivanto
