#pragma once

#include <QChar>
#include <QList>
#include <QString>

// The surname ranges of the receipts screen, which split the month's list
// of a large centre into a few pages by the surname's first letter.
namespace brivanto {

struct FasciaAlfabeto {
  QChar da;
  QChar a;
  // "Dalla A alla K"
  QString testo() const;
  // The surname's first letter, its case and accents folded ("élodie" is
  // an E), lies within the range. A surname without a letter lies in the
  // first range, so no collaborator falls outside every range.
  bool contiene(const QString& cognome) const;
};

// The ranges for a centre of `contratti` live contracts: none up to 50;
// then ranges of 11 letters (up to 125), 9 (200), 7 (300), 5 (330) or 3,
// the last one ending at Z.
QList<FasciaAlfabeto> fasceAlfabeto(int contratti);

// The first letter of a surname folded to A-Z; a null QChar when it has
// none.
QChar inizialeCognome(const QString& cognome);

}  // namespace brivanto
