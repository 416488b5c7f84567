/*
 * Shows a month of attendance as a seven-column table with two rows for each week, one with the
 * day numbers and one with the totals. popolaCalendarioPresenze is the entry point: it reads the
 * centre, year and month from the caller's controls, hands the computed month to the model, then
 * sizes the grid for the form it sits in. The model and its header settings are created on the
 * first call and reused afterwards.
 */
#include "griglia_presenze.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "sessione.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// Indexed by column, Monday being 0. The accented letters are why headerData converts with
// fromUtf8.
const char* const giorniSettimana[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};

// Row heights in pixels by form: the card's grid is taller.
struct Altezze {
  int intestazione = 0;  // 0: the view's own
  int giorni = 0;
  int totali = 0;
};

// The values are heading, day rows and total rows, in that order. A 0 leaves the view's own
// height, which is also what a null or unlisted form gets throughout.
Altezze altezzePer(const QWidget* form) {
  const QString nome = form ? form->objectName().toUpper() : QString();
  if (nome == QLatin1String("FRMDIP")) return {30, 23, 40};
  if (nome == QLatin1String("FRMPRESENZE")) return {0, 0, 33};
  return {};
}

}  // namespace

void ModelloCalendarioPresenze::mostra(CalendarioMese mese) {
  // Months differ in their number of weeks, so the whole model is reset and the view asks for the
  // row count again.
  beginResetModel();
  mese_ = std::move(mese);
  endResetModel();
}

int ModelloCalendarioPresenze::rowCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : int(mese_.settimane.size()) * 2;
}

int ModelloCalendarioPresenze::columnCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : 7; }

QVariant ModelloCalendarioPresenze::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid()) return {};
  // Two rows share a week: rows 6 and 7 both give index 3, the fourth week. A day of 0 marks a
  // cell outside the month, which stays blank, without the grey and bold of a real day.
  const SettimanaCalendario& s = mese_.settimane[indice.row() / 2];
  const int giorno = s.giorni[indice.column()];
  const bool numero = rigaDeiGiorni(indice.row()) && giorno > 0;
  switch (ruolo) {
    case Qt::DisplayRole:
      if (rigaDeiGiorni(indice.row())) return giorno > 0 ? QVariant(giorno) : QVariant();
      return s.totali[indice.column()];
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole: return numero ? QVariant(QBrush(QColor(200, 200, 200))) : QVariant();
    case Qt::FontRole: {
      if (!numero) return {};
      QFont grassetto;
      grassetto.setBold(true);
      return grassetto;
    }
    default: return {};
  }
}

QVariant ModelloCalendarioPresenze::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= 7) return {};
  if (ruolo == Qt::DisplayRole) return QString::fromUtf8(giorniSettimana[sezione]);
  if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

void popolaCalendarioPresenze(const Contesto& c, const ControlliCalendario& k) {
  QTableView* griglia = k.gridPresenzeMese;
  auto* modello = qobject_cast<ModelloCalendarioPresenze*>(griglia->model());
  // The cast also gives null when the grid has no model yet. The new model has the grid as parent
  // and goes with it.
  if (!modello) {
    modello = new ModelloCalendarioPresenze(griglia);
    griglia->setModel(modello);
    griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia->verticalHeader()->hide();
  }
  const qint64 idCentro = idSelezionato(k.cCentriP);
  // The combo's index starts at 0 and the month at 1, so March, at index 2, is passed as 3.
  modello->mostra(calendarioPresenze(c.db, c.sessione.idDipCorrente, idCentro, k.cAnniP->currentText().toInt(),
                                     k.cMesiP->currentIndex() + 1));
  const Altezze a = altezzePer(k.form);
  QHeaderView* testa = griglia->horizontalHeader();
  if (a.intestazione > 0) testa->setFixedHeight(a.intestazione);
  // The days share the grid's width evenly: the grid is at least seven
  // times its longest weekday's name wide, at any font size, with room for
  // the scroll bar of a long month.
  int giorno = 0;
  for (int colonna = 0; colonna < 7; ++colonna) giorno = std::max(giorno, testa->sectionSizeHint(colonna));
  // If the widest heading asks for 80 pixels, the frame is 1 and the scroll bar 15, the minimum is
  // 560 + 2 + 15 = 577.
  griglia->setMinimumWidth(7 * giorno + 2 * griglia->frameWidth() +
                           griglia->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, griglia));
  // Runs after mostra, since the number of rows is that of the month just loaded.
  for (int r = 0; r < modello->rowCount(); ++r) {
    const int altezza = modello->rigaDeiGiorni(r) ? a.giorni : a.totali;
    if (altezza > 0) griglia->setRowHeight(r, altezza);
  }
  // A disabled cmdCalendario means the calendar is the view in use, so the button's state decides
  // whether the grid shows.
  griglia->setVisible(!k.cmdCalendario->isEnabled());
}

}  // namespace brivanto
