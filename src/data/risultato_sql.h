#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

#include "money.h"

namespace brivanto {

// Reading a closed result set, or a row past its end, is a programming error.
class ErroreLettura : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The rows a statement returned, read at once, so the record count is exact
// as soon as the statement has run. Fields are found by name without case.
class RisultatoSQL {
 public:
  // The names of a result's columns and, for a wide row, the first position
  // of each name case-folded and as its column spells it (the printers read
  // a hundred columns of each receipt). Made once, then only read.
  struct Colonne {
    QStringList nomi;
    QHash<QString, int> posizioni;
  };

  // The rows of a statement that ran. The columns of the result read before
  // on the same slot are kept when their names are the same: a statement
  // run for each receipt finds its columns without making the table again.
  static RisultatoSQL leggiTutto(QSqlQuery& query, std::shared_ptr<const Colonne> precedenti = {});
  std::shared_ptr<const Colonne> colonneLette() const { return colonne_; }

  bool aperto() const { return aperto_; }
  void chiudi();

  int numeroRighe() const;
  // Past the last row / before the first.
  bool fine() const;
  bool inizio() const;
  void primaRiga();
  void ultimaRiga();
  void avanti();

  const QStringList& colonne() const;
  // The position of a column found by name without case; -1 when none.
  int indice(const QString& nome) const;
  const QVariant& campo(const QString& nome) const;
  const QVariant& campo(int indice) const;
  // The fields of the current row, by position: a reader of thousands of
  // rows checks the row once, not at every field.
  const std::vector<QVariant>& riga() const;

  // Conveniences over campo(): a null reads as "", 0 or zero euro.
  QString testo(const QString& nome) const;
  qint64 intero(const QString& nome) const;
  Money importo(const QString& nome) const;

 private:
  void richiediAperto() const;

  bool aperto_ = false;
  std::shared_ptr<const Colonne> colonne_;
  std::vector<std::vector<QVariant>> righe_;
  int posizione_ = 0;
};

}  // namespace brivanto
