#pragma once

#include <QList>
#include <optional>

#include "money.h"
#include "motore_ritenute.h"

// How a receipt's amounts are shared among its lines, so that its lines
// always add up to it: shared by every writer of receipts that splits a
// whole among lines (the receipts screen, the collaborator card).
namespace brivanto {

// `importo`, to the cent, split in proportion to `pesi` (any unit, none
// negative): each share rounded down to the cent, then the cents left one
// each to the shares with the largest remainders, the first among equals.
// The shares sum to `importo`; a weight of 0 gets nothing. With no weight
// above 0 the first share takes it all.
QList<Money> ripartisciAlCentesimo(Money importo, const QList<qint64>& pesi);

// The withholding of a receipt (both brackets together) shared among its
// lines by their grosses, each amount to the cent and adding up to the
// receipt's.
struct QuoteRitenute {
  QList<Money> irpef, addREG, addCOM;
};
QuoteRitenute quoteRitenute(const Ritenute& w, const QList<Money>& lordi);

// A line of a receipt paid on an agreed net: its weight in the receipt
// (its share of the agreed net), its units and what it earns besides its
// units (its share of the takings).
struct RigaDaLordo {
  qint64 peso = 0;
  double quantita = 0;
  Money fisso;
};

// The line's gross and the unit amount that gives it: unit × units,
// rounded once to the cent, plus the fixed part rounded to the cent, is
// the total. No unit amount for a line without units.
struct RigaLorda {
  Money totale;
  std::optional<Money> unitario;
};

// The gross found for an agreed net spread over the lines by their
// weights. A unit amount is to the cent where one gives the line's share
// exactly, otherwise to the ten-thousandth (the precision of a stored unit
// amount); the cent a product still misses goes on to the next line, the
// line of the fewest units coming last, so the totals sum to the gross
// whenever a line has fewer than 100 units.
QList<RigaLorda> lordoSulleRighe(Money lordo, const QList<RigaDaLordo>& righe);

// A quantity as ten-thousandths of a unit.
qint64 quantitaInDecimillesimi(double quantita);

// unit × units as a stored line pays it: the exact product rounded once to
// the cent, half away from zero.
Money prodottoAlCentesimo(Money unitario, double quantita);

}  // namespace brivanto
