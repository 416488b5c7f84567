#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "elenco_contratti.h"

// The rows of a contract list as a Qt model: texts, the colours and weight
// of the cells, the lock tooltip, and the values the columns sort by.
namespace brivanto {

class ModelloContratti final : public QAbstractTableModel {
 public:
  static constexpr int ruoloOrdine = Qt::UserRole;
  static constexpr int ruoloChiave = Qt::UserRole + 1;

  // The state colours go on the columns after the collaborator's, up to
  // `ultimaColorata`.
  ModelloContratti(QStringList colonne, int ultimaColorata, QObject* parent = nullptr)
      : QAbstractTableModel(parent), colonne_(std::move(colonne)), ultimaColorata_(ultimaColorata) {}

  void imposta(QList<RigaContratto> righe);
  const QList<RigaContratto>& righe() const { return righe_; }
  const QStringList& colonne() const { return colonne_; }

  int rowCount(const QModelIndex& genitore = {}) const override { return genitore.isValid() ? 0 : int(righe_.size()); }
  int columnCount(const QModelIndex& genitore = {}) const override { return genitore.isValid() ? 0 : int(colonne_.size()); }
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;

 private:
  QStringList colonne_;
  int ultimaColorata_;
  QList<RigaContratto> righe_;
};

}  // namespace brivanto
