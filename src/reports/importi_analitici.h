#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "money.h"

// What the analytic report and the detailed report share: the fifteen
// amounts of a receipt or of a collaborator's receipts, their cells and
// total cells, and the audit against the yearly exemption threshold.
namespace brivanto {

class RisultatoSQL;

struct ImportiAnalitici {
  enum Voce { lordo, imponibile, imponibile2, irpef, irpef2, addReg, addReg2, addCom, addCom2, trattFP, trattGA,
              trattVarie, rimborso, netto, rimborsoViaggio, numeroVoci };
  std::array<Money, numeroVoci> v{};

  // The columns of `ricevute`, in the order of the voices.
  static const std::array<const char*, numeroVoci>& colonne();
  // Read from the row's columns of the same names.
  static ImportiAnalitici leggi(const RisultatoSQL& rs);
  // Each amount as formatEuro shows it: rounded to the cent.
  ImportiAnalitici arrotondati() const;
  ImportiAnalitici& operator+=(const ImportiAnalitici& altri);

  // The texts of the eleven amount cells: gross; the two bands of
  // taxable, IRPEF, regional and municipal surcharges (joined by "<br>", or
  // with `complessivo` added into one); the deductions, reimbursements, net
  // and travel reimbursements.
  QStringList testi(bool complessivo = false) const;
};

// The audit of receipts against the yearly exemption threshold. `precedenti`
// is the gross the collaborator was paid in the tax year before these
// receipts, `extra` what other payers paid him. Where the gross crosses the
// threshold, the taxable amounts of both bands must equal the part above
// it: the note is their difference whenever it is not 0. Where the gross
// stays within the threshold, nothing may be withheld: the note is the
// tax withheld (IRPEF and surcharges of both bands) when it is above 0;
// deductions neither raise nor hide it. The note is "" for receipts that
// agree.
QString notaVerifica(const ImportiAnalitici& importi, Money soglia, Money extra, Money precedenti = {});

// Each text between `apertura` and `chiusura`.
QString celle(const QStringList& testi, const QString& apertura, const QString& chiusura);

// The name cell: black, or red with the note under the name.
QString cellaNominativo(const QString& nominativo, const QString& nota);

}  // namespace brivanto
