#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "money.h"
#include "motore_ritenute.h"

// The withholding of one gross amount and the gross that leaves an agreed
// net: shared by the storing run of the receipts screen and by the receipt
// of the collaborator card, so both find the same gross for the same net.
namespace brivanto {

class CalcoloRitenute;
class Interazione;

// The most rounds the net-to-gross search takes before it gives up: far
// more than any real search needs (each round leaves what is left of the
// distance times the rate withheld). It also gives up when the gross passes
// ten times the agreed net.
inline constexpr int giriMassimiLordo = 2000;

struct LordoCalcolato {
  Money lordo;
  Ritenute ritenute;
  Money netto;
};

// The withholding as a receipt stores it: every amount to the cent.
Ritenute ritenuteAlCentesimo(Ritenute w);

// The gross rounded to the cent less each withholding rounded to the cent
// and less the deductions (pension fund, guarantees, others) of the receipt.
LordoCalcolato calcolaDaLordo(IngressoRitenute& in, Money lordo, Money trattenute = {});

// The smallest gross whose net is the agreed amount, in whole cents. From
// the net plus the deductions, each round tries the gross plus what its net
// lacks: as the withholding never falls when the gross grows, no gross
// passed over gives the net, and the rounds stop at the first gross that
// gives it. A gross a cent higher may give the same net, the cent going to
// the withholding (372,15 and 372,16 both leave 278,00 at 23 %, 1,5 % and
// 0,8 %): the lower is the one paid. None when it does not meet the amount within the bound, or when the gross passes ten
// times the net: no real withholding takes nine tenths of a compensation
// (a rate typed wrong, say 230 for 23, would otherwise grow it without end).
std::optional<LordoCalcolato> cercaLordo(IngressoRitenute& in, Money obiettivo, Money trattenute = {});

// The rates a computation did not find: the IRPEF rates of the year, the
// regional surcharges of a region, the municipal ones of a comune (only
// where the municipal surcharge is charged), a collaborator's personal
// rates that are no rates (the tables applied in their place).
struct AliquoteMancanti {
  QList<int> anniIRPEF;
  QStringList regioni;
  QStringList comuni;
  // Collaborators whose personal rates are no rates, each with them.
  QStringList personali;
  bool vuote() const { return anniIRPEF.isEmpty() && regioni.isEmpty() && comuni.isEmpty() && personali.isEmpty(); }
  // Adds what `altre` names and this does not yet.
  void aggiungi(const AliquoteMancanti& altre);
  // What `altre` names and this does not.
  AliquoteMancanti oltre(const AliquoteMancanti& altre) const;
};

// What the last computation of `calcolo` left without a rate, for the year.
AliquoteMancanti aliquoteMancanti(const CalcoloRitenute& calcolo, const Ritenute& w, int anno, bool opzSiCom);

// The one question that names them all.
QString domandaAliquoteMancanti(const AliquoteMancanti& m, int anno);

// Rates or surcharges that were not found are accepted only on the user's
// yes, to one question that names them all; Enter answers No, as a
// receipt stored without them would carry a withholding of 0.
bool aliquoteConfermate(Interazione& interazione, const CalcoloRitenute& calcolo, const Ritenute& w, int anno,
                        bool opzSiCom);

}  // namespace brivanto
