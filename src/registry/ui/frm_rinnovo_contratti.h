#pragma once

#include <QDialog>
#include <memory>

#include "presenze_web.h"
#include "rinnovo_contratti.h"

namespace Ui {
class frmRinnovoContratti;
}

class QTreeWidgetItem;

namespace brivanto {

// "Rinnovo contratti": ticks the contracts of a centre, type, template and
// year of end, and renews them for the following year.
class frmRinnovoContratti final : public QDialog {
  Q_OBJECT

 public:
  explicit frmRinnovoContratti(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmRinnovoContratti() override;

 private:
  FiltriRinnovo filtri() const;
  void visContrattiZIP(const QString& colonna);
  void cTipiContratto_Click();
  void spunta(QTreeWidgetItem* riga, int colonna);
  void seleziona(bool tutti);
  void aggiornaRinnova();
  void intestazione_Click(int colonna);
  void cmdRinnova_Click();

  Contesto c_;
  std::unique_ptr<Ui::frmRinnovoContratti> ui_;
  PresenzeWEB web_;
  RinnovoContratti rinnovo_;
  int spuntati_ = 0;
  QString ultimaColonna_;
  int colonnaOrdine_ = -1;
  Qt::SortOrder verso_ = Qt::AscendingOrder;
};

}  // namespace brivanto
