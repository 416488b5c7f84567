#pragma once

#include <QAbstractTableModel>

#include "calendario_presenze.h"
#include "contesto_programma.h"

class QAbstractButton;
class QComboBox;
class QTableView;
class QWidget;

namespace brivanto {

// The calendar of a month as a table: Monday to Sunday in the header, two
// rows a week, the day numbers (bold on grey) and below them the day's
// totals.
class ModelloCalendarioPresenze final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void mostra(CalendarioMese mese);
  bool rigaDeiGiorni(int riga) const { return riga % 2 == 0; }

  int rowCount(const QModelIndex& genitore = {}) const override;
  int columnCount(const QModelIndex& genitore = {}) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

 private:
  CalendarioMese mese_;
};

// The controls of a form that shows the calendar: the month, year and
// centre combos, the "Calendario" button (disabled while the calendar is the
// view shown) and the grid.
struct ControlliCalendario {
  QWidget* form = nullptr;
  QComboBox* cMesiP = nullptr;
  QComboBox* cAnniP = nullptr;
  QComboBox* cCentriP = nullptr;
  QAbstractButton* cmdCalendario = nullptr;
  QTableView* gridPresenzeMese = nullptr;
};

// Fills the grid with the month of the current collaborator at the chosen
// centre, its rows as tall as the form (the register or the collaborator
// card) wants them; the grid shows only while the calendar is the view.
void popolaCalendarioPresenze(const Contesto& contesto, const ControlliCalendario& controlli);

}  // namespace brivanto
