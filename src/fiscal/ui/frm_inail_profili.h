#pragma once

#include <QDialog>
#include <memory>

#include "inail_profili.h"

namespace Ui {
class frmProfiliINAIL;
}

namespace brivanto {

// "Profili INAIL": the profile list with "Modifica", "Elimina" and "Nuovo",
// and the detail frame, disabled while browsing and live while editing.
class frmProfiliINAIL final : public QDialog {
  Q_OBJECT

 public:
  explicit frmProfiliINAIL(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmProfiliINAIL() override;

  // The profile shown (0 new or none).
  qint64 idProfiloCorrente() const { return idProfiloCorrente_; }

 private:
  void collega();
  void caricaProfili(bool conNuovo);
  void setEnabled(bool valore);
  void recuperaProfiloINAIL(bool semModifica);
  void svuotaCampi();
  void mostra(const DatiProfiloINAIL& d);
  DatiProfiloINAIL campi() const;
  void cProfili_Click();
  void cmdVisual_Click();
  void cmdNuovo_Click();
  void cmdAnnulla_Click();
  void cmdElimina_Click();
  void cmdMemorizza_Click();
  void cRegioni_Click();
  void cProvince_Click();
  void cmdAggiungiSede_Click();
  void abilitaNuovaSede();
  void tDataAut_LostFocus();
  void tornaAllElenco(bool conNuovo);

  Contesto c_;
  std::unique_ptr<Ui::frmProfiliINAIL> ui_;
  ProfiliINAIL logica_;
  qint64 idProfiloCorrente_ = 0;
};

}  // namespace brivanto
