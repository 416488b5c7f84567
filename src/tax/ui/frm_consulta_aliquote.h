#pragma once

#include <QDialog>
#include <memory>

#include "consulta_aliquote.h"

class QComboBox;
class QTableView;

namespace Ui {
class frmAliquote;
}

namespace brivanto {

class AmbienteDati;
class AzioniProgramma;
class Orologio;
struct Impostazioni;
struct Sessione;

// The rates of a year, a region and a comune as the withholding applies
// them, and the two settings of the computation. Opened modally; "Salva &
// Chiudi" (or Escape) stores the settings, the title bar's close does not.
class frmAliquote final : public QDialog {
  Q_OBJECT

 public:
  frmAliquote(Sessione& sessione, AmbienteDati& db, Impostazioni& impostazioni, const Orologio& orologio,
              AzioniProgramma& azioni, QWidget* parent = nullptr);
  ~frmAliquote() override;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void carica();
  void annoScelto();
  void regioneScelta();
  void provinciaScelta();
  void comuneScelto();
  void ckAddCOM_Click(bool spuntato);
  void cmdAnnulla_Click();
  void mostraFasceRegionali();
  void mostraFasceComunali();
  // A choice in the combo runs the handler, except while the lists are
  // being filled.
  void collega(QComboBox* combo, void (frmAliquote::*gestore)());

  Sessione& s_;
  AmbienteDati& db_;
  AzioniProgramma& azioni_;
  ConsultaAliquote logica_;
  std::unique_ptr<Ui::frmAliquote> ui_;
  qint64 idRegione_ = 0;
  qint64 idComune_ = 0;
};

}  // namespace brivanto
