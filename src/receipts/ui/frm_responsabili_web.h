#pragma once

#include <QWidget>
#include <memory>

#include "responsabili_web.h"

namespace Ui {
class frmResponsabiliWEB;
}

class QModelIndex;
class QStandardItemModel;
class QTreeView;

namespace brivanto {

// The "Resp." tab of the attendance register: a sector manager, the rows
// assigned to him and the rows without a manager, moved by double click
// and saved.
class frmResponsabiliWEB final : public QWidget {
  Q_OBJECT

 public:
  explicit frmResponsabiliWEB(const Contesto& contesto, QWidget* genitore = nullptr);
  ~frmResponsabiliWEB() override;

 signals:
  // The assignments were saved; the user wants to enable them again now.
  void responsabiliSalvati(bool apriAutorizzazioni);

 private:
  void carica();
  FiltriSenzaResponsabile filtri() const;
  void cCollaboratori2_Click();
  void ckResp_Click();
  void listCollaboratoriFREE();
  void listCollFree_DblClick(const QModelIndex& indice);
  void listCollOK_DblClick(const QModelIndex& indice);
  void cmdSelTuttiCollFree_Click();
  void cmdSelTuttiCollOK_Click();
  void cmdResponsabili_Click();
  void mostraListe();
  static void mostraRighe(QStandardItemModel* modello, QTreeView* vista, const QList<RigaResponsabile>& righe);
  static qint64 idRiga(const QModelIndex& indice);

  Contesto c_;
  std::unique_ptr<Ui::frmResponsabiliWEB> ui_;
  ResponsabiliWEB logica_;
  QStandardItemModel* assegnate_;
  QStandardItemModel* libere_;
  bool caricando_ = false;  // the combos are filled: their clicks do nothing
};

}  // namespace brivanto
