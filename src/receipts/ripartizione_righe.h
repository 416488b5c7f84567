#pragma once

#include <QList>

#include "money.h"
#include "motore_ritenute.h"

// How a receipt's amounts are shared among its lines, so that its lines
// always add up to it: shared by every writer of receipts that splits a
// whole among lines (the receipts screen, the collaborator card).
namespace brivanto {

// `importo`, to the cent, split in proportion to `pesi` (any unit, each of
// its own sign: a line of −20,00 among lines of 60,00 keeps its sign):
// each share rounded down to the cent, then the cents left one each to the
// shares with the largest remainders, the first among equals. Every share
// is one of the two cents around its exact value; the shares sum to
// `importo`; a weight of 0 gets nothing. With weights that add up to 0 the
// first share takes it all.
QList<Money> ripartisciAlCentesimo(Money importo, const QList<qint64>& pesi);

// `importo` over lines weighed by their own amounts (ten-thousandths), as
// ripartisciAlCentesimo shares it. Lines that add up to nought (6 × 10,00
// and −3 × 20,00), which no proportion can share, keep their own amounts
// to the cent, and the first line takes whatever the whole differs from
// them (all of it over lines of nought): no line changes or vanishes for
// being weighed against nothing.
QList<Money> importoSulleRighe(Money importo, const QList<qint64>& importi);

// The withholding of a receipt (both brackets together) shared among its
// lines by their grosses, each amount to the cent and adding up to the
// receipt's.
struct QuoteRitenute {
  QList<Money> irpef, addREG, addCOM;
};
QuoteRitenute quoteRitenute(const Ritenute& w, const QList<Money>& lordi);

// A line of a receipt paid on an agreed net: its weight in the receipt
// (its amount in ten-thousandths: its share of the agreed net, or its
// stored gross), its units, what it earns besides its units (its share of
// the takings) and its own unit amount (the one agreed, or as read).
struct RigaDaLordo {
  qint64 peso = 0;
  double quantita = 0;
  Money fisso;
  Money unitario;
};

// The line's gross and the unit amount it is stored with.
struct RigaLorda {
  Money totale;
  Money unitario;
};

// The gross found for an agreed net spread over the lines by their
// weights (or, the other way, a stored receipt's net over its lines by
// their grosses): each line's amount is its share to the cent, so the
// lines add up to the whole whatever their units. Its unit amount is to
// the cent where one gives that share exactly (unit × units rounded once
// to the cent, plus the fixed part), otherwise the nearest to the
// ten-thousandth (the precision of a stored unit amount), which gives it
// whenever the line has fewer than 100 units; beyond, a unit to the
// ten-thousandth moves its product by more than a cent and the share may
// lie between two steps. A line of negative units or amount keeps its
// sign (−1 × 26,00); lines that add up to nought keep their amounts, as
// importoSulleRighe gives them. A line without units keeps its own unit
// amount: no share to pay tells another, and the units given to it later
// are paid at the one agreed. Every writer of receipts stores a line's
// unit amount so.
QList<RigaLorda> lordoSulleRighe(Money lordo, const QList<RigaDaLordo>& righe);

// Whether a line shown as base × quantity = amount is true to the cent,
// the base shown as it is kept (up to four decimals, importoGriglia: a net's
// unit 20,1299 × 160,00 = 3.220,78). Where it is not (a line of many units
// whose share lies between two steps of its unit, a line paid by its amount
// alone), the quantity is left out wherever the three are shown together,
// so no page shows a product that contradicts what was paid.
bool basePerQuantitaDa(Money base, Money quantita, Money importo);

// A quantity as ten-thousandths of a unit.
qint64 quantitaInDecimillesimi(double quantita);

// unit × units as a stored line pays it: the exact product rounded once to
// the cent, half away from zero.
Money prodottoAlCentesimo(Money unitario, double quantita);

}  // namespace brivanto
