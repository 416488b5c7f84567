#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "contesto_programma.h"
#include "money.h"
#include "parametri_report.h"

// The Zucchetti G2 journal file PNSEQ: per receipt one group of fixed-width
// records of 418 characters (the gross in debit, the withholdings, the net
// and the VAT in credit), with the accounting codes of the receipt's centre.
namespace brivanto {

// A centre's codes (table G2Zucchetti).
struct CodiciG2 {
  QString causale, conto, cdc, iva, pagamento;
};

// What the records of one receipt carry.
struct RicevutaG2 {
  int numRic = 0;
  QDate dataPag;
  Money lordo, imponibile, irpef, addReg, addCom, netto;  // each tax with both bands
  QString contoCollaboratore;
  QString cognome, nome, indirizzo, cap, comune, provincia, codFiscale;
};

// The records of a receipt, the `numero`-th in the file, in their order:
// "COMPENSO LORDO" (F, D), "IRPEF", "ADD. REGIONALE", "ADD. COMUNALE" when
// above 0, "COMPENSO NETTO", "IVA" (M, A).
QStringList recordG2(const RicevutaG2& r, const CodiciG2& codici, int numero);

// The codes saved for a centre; -1 is the row of all centres. None when
// there is no row.
std::optional<CodiciG2> codiciG2(const Contesto& c, qint64 idCentro);

// Report 16: the receipts of the launcher's choices written to
// Exports/G2-Zucchetti/PNSEQ, then the folder opened. The file's path, or
// none (no codes, no file: the user was told).
std::optional<QString> exportG2Zucchetti(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
