/*
 * Shows contract rows to Qt views. imposta replaces the whole list and tells the views; data then
 * answers from the stored row, choosing by role among ready texts, sort values, key and colours,
 * so nothing is looked up elsewhere.
 */
#include "modello_contratti.h"

#include <QColor>
#include <QFont>

namespace brivanto {

namespace {

QVariant colore(ColoreCella c) {
  switch (c) {
    case ColoreCella::blu: return QColor(0, 0, 255);
    case ColoreCella::oliva: return QColor(150, 150, 0);
    case ColoreCella::bloccata: return QColor(0, 0, 200);
    case ColoreCella::rosso: return QColor(255, 0, 0);
    case ColoreCella::magenta: return QColor(255, 0, 255);
    case ColoreCella::normale: break;
  }
  // An invalid value leaves the view its default colour.
  return {};
}

}  // namespace

void ModelloContratti::imposta(QList<RigaContratto> righe) {
  beginResetModel();
  righe_ = std::move(righe);
  endResetModel();
}

QVariant ModelloContratti::data(const QModelIndex& indice, int ruolo) const {
  // The column needs no check here: value() gives an empty text past the end.
  if (!indice.isValid() || indice.row() >= righe_.size()) return {};
  const RigaContratto& r = righe_[indice.row()];
  const int colonna = indice.column();
  switch (ruolo) {
    case Qt::DisplayRole: return r.celle.value(colonna);
    // A column without a valid sort value gives its text instead.
    case ruoloOrdine: return colonna < r.ordine.size() && r.ordine[colonna].isValid() ? r.ordine[colonna] : QVariant(r.celle.value(colonna));
    case ruoloChiave: return r.chiave;
    case Qt::ToolTipRole: return r.descrizione.isEmpty() ? QVariant() : QVariant(r.descrizione);
    case Qt::ForegroundRole:
      if (colonna == 0) return colore(r.coloreCollaboratore);
      // With ultimaColorata_ at 3, columns 1 to 3 take the state colour.
      return colonna <= ultimaColorata_ ? colore(r.coloreStato) : QVariant();
    case Qt::FontRole:
      if (colonna == 0 && r.grassetto) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    default: return {};
  }
}

QVariant ModelloContratti::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
  return colonne_.value(sezione);
}

}  // namespace brivanto
