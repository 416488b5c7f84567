#pragma once

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <memory>

#include "elenco_ricevute.h"

class QComboBox;

namespace Ui {
class frmRicevuteNEW;
}

namespace brivanto {

class ModelloElencoRicevute;

// "Ricevute per i compensi sportivi e amministrativi": the month's
// receipts of a centre, listed, typed, ticked, stored, printed and paid.
class frmRicevuteNEW final : public QDialog {
  Q_OBJECT

 public:
  explicit frmRicevuteNEW(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmRicevuteNEW() override;

  const ElencoRicevute& elenco() const { return elenco_; }
  // Closing asks first when quantities typed are not stored, and leaves no
  // current collaborator behind.
  void done(int risultato) override;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void carica();
  void collega();
  void riempiFasce();
  void filtroCambiato();
  bool filtroScelto(QComboBox* filtro);
  void ricordaScelte();
  bool visualizzabile() const;
  FiltriRicevute filtri() const;
  void mostraElenco();
  void aggiornaPulsanti();
  void avanza(int passo, int totale);

  void cCentri_Click();
  void cMesi_Click();
  void cAnno_Click();
  void cTipiContratto_Click();
  void cQualContr_Click();
  void cCdC_Click();
  void cCompenso_Click();
  void tDataPag_Change();
  void tDataPag_LostFocus();
  void cmdVisualizzaRIC_Click();
  void cmdMemorizzaNEW_Click();
  void cmdStampa_Click();
  void sposta(int passo);

  Contesto c_;
  std::unique_ptr<Ui::frmRicevuteNEW> ui_;
  ElencoRicevute elenco_;
  ModelloElencoRicevute* modello_;
  // The choice each filter stands on: a change the user takes back returns
  // to it.
  QHash<QComboBox*, int> scelte_;
  bool guidaMostrata_ = false;
  // The payment date's leave has just listed the month (see tDataPag_LostFocus).
  bool elencatoLasciandoLaData_ = false;
  // The rows sized again to their texts once the qualification column has
  // changed width (the window resized, maximised or brought back).
  QTimer righeAlTesto_;
};

}  // namespace brivanto
