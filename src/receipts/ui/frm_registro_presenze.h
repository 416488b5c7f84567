#pragma once

#include <QDialog>
#include <memory>

#include "registro_presenze.h"

namespace Ui {
class frmPresenze;
}

class QModelIndex;
class QStandardItemModel;

namespace brivanto {

class frmAutorizzazioniWEB;
class frmResponsabiliWEB;
class frmScaricamentoWEB;

// "Presenze": the attendance register. Its tab "Presenze" chooses a
// collaborator, centre, month and contract, stores, edits and deletes the
// day's attendance, and shows the month as a list or a calendar with its
// summary. Beside it, the web attendance service's tabs: "Download",
// "Autorizz." and "Resp.".
class frmPresenze final : public QDialog {
  Q_OBJECT

 public:
  explicit frmPresenze(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmPresenze() override;

  // Closing leaves no current collaborator behind.
  void done(int risultato) override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void collega();
  void collegaSchedeWEB();
  void carica();
  bool occupato() const;
  void collaboratoreDalCombo();

  void cValidita_Click();
  void cCollaboratori_Click();
  void cCentriP_Click();
  void periodo_Click();
  void cContrattiP_Click();
  void cQualificaP_Click();
  void cGiornoP_Click();
  void orario_Click();
  void quantita_Change();
  void cmdAddPresenza_Click();
  void listPresenze_DblClick(const QModelIndex& indice);
  void cmdEliminaP_Click();
  void mostraVista(bool calendario);
  void gridPresenzeMese_DblClick();
  void cmdTAB4_Click();

  void popolaContrattiPresenze();
  void caricaGiorniP();
  void visOreInizioFine(bool visibili);
  void popolaPresenze();
  void svuotaOrari();
  void ultimiPassi();
  void fineModifica();
  void abilitaScelte(bool abilitate);
  DatiPresenza datiInseriti() const;

  Contesto c_;
  std::unique_ptr<Ui::frmPresenze> ui_;
  RegistroPresenze registro_;
  QStandardItemModel* righe_;
  QStandardItemModel* riepilogo_;
  frmScaricamentoWEB* scaricamento_;
  frmAutorizzazioniWEB* autorizzazioni_;
  frmResponsabiliWEB* responsabili_;
  bool caricando_ = false;  // the form fills its combos: their clicks do nothing
};

}  // namespace brivanto
