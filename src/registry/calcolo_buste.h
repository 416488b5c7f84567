#pragma once

#include <QString>
#include <optional>

#include "money.h"

// The figures of a payslip, daily pay or invoice as the card's payslips tab
// works them out: the contributions and net of a payslip from its gross,
// the balance still to pay against the guaranteed net, the daily and
// hourly pay, the gross of an invoice. No database, no widgets.
namespace brivanto {

// How a collaborator is paid off receipts (dipendenti.tipoBusta).
enum class TipoBusta { nessuno = 0, bustaPaga = 1, bustaGiornaliero = 2, giornaliero = 3, fattura = 4 };
TipoBusta tipoBusta(int dato);

// What a type shows: its fixed values on the personal-data tab and the
// frames of the payslips tab it enables.
struct AspettoBusta {
  bool lordoFisso = false, nettoMensile = false, pagaGiornaliera = false, costoOrario = false,
       costoStraordinario = false;
  bool gestione = false, amministrazione = false, fatture = false;
};
// No value for no type: the frames stay as they are.
std::optional<AspettoBusta> aspettoBusta(TipoBusta tipo);

// A field as the computations read it: its text as "##,##0.00" shows it,
// so rounded to the cent half away from zero; blank or unreadable is 0.
// Days are read the same way.
Money importoCampo(const QString& testo);
// Hours as their field reads them, a quantity ("1.250" is 1,25, to four
// decimals); blank is 0, a text that is no quantity none.
std::optional<Money> quantitaCampo(const QString& testo);

struct VociLordo {
  TipoBusta tipo = TipoBusta::nessuno;
  Money lordo, irpef, addReg, addCom, fondiDip, assegniFam, decretoTolmo;
};
struct NettoBusta {
  Money contrDip, contrAzienda, inail, nettoA;
};
// Employee contributions 9,19 % and employer's 29,43 % of the gross, INAIL
// 4 per thousand, each to the cent as shown; the net is the gross less the
// taxes, the employee's contributions as shown and his funds, plus family
// allowances and the Tolmo decree. Employer's costs do not reduce it.
// Payslips only (types 1 and 2): no value for the others.
std::optional<NettoBusta> calcolaNettoBusta(const VociLordo& v);

struct VociSaldo {
  TipoBusta tipo = TipoBusta::nessuno;
  Money nettoB, nettoA, acconti, importiExtra;
  Money giorni, oreExtra, giorniExtra, orePermesso, giorniFerie;  // quantities
  Money pagaGG, pagaHH, pagaHHextra;
};
// The balance to pay, for the daily-pay types (2 and 3): guaranteed net
// less computed net, plus overtime and extra days, less leave hours and
// holidays, less advances, plus extra amounts; type 3 also earns its days.
// No value for the other types, nor when a pay does not fit. Each pay by
// its quantity, and the result, is to the cent.
std::optional<Money> calcolaNettoGarantito(const VociSaldo& v);

struct PagaBusta {
  Money giornaliera, oraria;
};
// The daily pay (monthly net over the days) and the hourly pay (daily pay
// over the hours), each to the cent; none for types 1 and 4, and none when
// days or hours are 0: there is nothing to divide by.
std::optional<PagaBusta> pagaDaNetto(TipoBusta tipo, Money nettoB, Money giorni, Money ore);

// The whole-number rate at the start of the VAT list's text (" 22 %").
int aliquotaIVA(const QString& testo);
// The invoice gross: net plus the rate on it, to four decimals; none when
// it does not fit.
std::optional<Money> calcolaFattura(Money netto, int aliquota);

}  // namespace brivanto
