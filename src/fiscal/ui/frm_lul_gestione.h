#pragma once

#include <QDialog>
#include <QStandardItemModel>
#include <memory>

#include "lul_gestione.h"

namespace Ui {
class frmLibroUnico;
}

namespace brivanto {

// "Gestione del Libro Unico del Lavoro": the filters, the list of receipts
// or pages with a tick on every row, and the buttons of the document type.
class frmLibroUnico final : public QDialog {
  Q_OBJECT

 public:
  explicit frmLibroUnico(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmLibroUnico() override;

  // visualizzaDocumenti: the list built again from the filters.
  void visualizzaDocumenti();
  const GestioneLUL& logica() const { return logica_; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void carica();
  void collega();
  void caricaProfili();
  void aggiornaElencoCentri();
  void mostraPeriodoUltimeRicevute();
  void impostaPulsanti();
  void mostraRighe();
  void cProfili_Click();
  void cCentri_Click();
  void filtro_Click();
  void cStato_Click();
  void cmdDaVidimare_Click();
  void cmeEliminaBozze_Click();
  void cmdConvalida_Click();
  void cmdAnnullaINAIL_Click();
  void cmdStampa_Click();
  void cmdProfiloINAIL_Click();
  void spuntaTutte(bool spuntata);

  Contesto c_;
  std::unique_ptr<Ui::frmLibroUnico> ui_;
  GestioneLUL logica_;
  QStandardItemModel modello_;
  bool inCaricamento_ = false;
};

}  // namespace brivanto
