#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "buste_paga.h"
#include "calcolo_buste.h"

namespace Ui {
class SchedaBuste;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace brivanto {

// The payslips tab of the collaborator card: the payslip being composed or
// modified (its Tag group 4) with its figures worked out as it is typed,
// and the collaborator's payslips.
class SchedaBuste final : public QWidget {
  Q_OBJECT

 public:
  explicit SchedaBuste(const Contesto& contesto, QWidget* genitore = nullptr);
  ~SchedaBuste() override;

  // The personal-data tab's payslip type and fixed values, with their
  // labels: the type lays out both tabs, each value is copied into the
  // payslip as it is typed.
  struct ValoriFissi {
    QComboBox* tipo = nullptr;
    QLineEdit *lordoFisso = nullptr, *nettoMensile = nullptr, *pagaGiornaliera = nullptr, *costoOrario = nullptr,
              *costoStraordinario = nullptr;
    QList<QLabel*> etichette;  // in the order of the five values
  };
  void collegaValoriFissi(const ValoriFissi& fissi);

  // The tab of a stored collaborator: its lists filled, a new payslip
  // ready and its figures worked out.
  void prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome);
  // While the payslip's fields are written by code rather than typed (the
  // card loading the fixed values it copies here, the tab loading or
  // emptying a payslip) nothing is worked out.
  void sospendiCalcoli(bool sospesi) { sospesi_ = sospesi; }

 private:
  void collega();
  void riempiCombo(QComboBox* combo, const QString& tabella, const QString& testo);
  void preparaCompetenza();
  void tipoScelto();
  void calcolaNettoBusta();
  void calcolaNettoGarantito();
  void nettoMensileCambiato();
  void calcolaFattura();
  void ricalcolaNetto();
  void ricalcolaSaldo();
  void visBustePaga();
  void listBustePaga_DblClick(const QTreeWidgetItem* voce);
  void cmdInsBustaPaga_Click();
  void nuovaBusta();
  bool occupato() const;

  Contesto c_;
  std::unique_ptr<Ui::SchedaBuste> ui_;
  BustePaga buste_;
  ValoriFissi fissi_;
  TipoBusta tipoBustaCorrente_ = TipoBusta::nessuno;
  bool calcolando_ = false;  // the figures being written back: their own changes recompute nothing
  bool sospesi_ = false;     // see sospendiCalcoli
};

}  // namespace brivanto
