#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "money.h"

// The SEPA credit-transfer file in the CBI message CBIPaymentRequest.00.04.00:
// one debit account, one transaction per receipt, the whole message on one
// line. Pure text: the run that reads the receipts and writes the file is
// apart.
namespace brivanto {

struct TransazioneSEPA {
  int numero = 0;  // n: counts every receipt of the account, transferred or not
  Money importo;
  QString creditore;  // name as the receipt shows it, or the account holder
  QString iban;
  QString comune;     // the collaborator's comune: the address of a foreign IBAN
  QString causale;    // "Compenso " + month + " " + year + " " + period
};

struct DistintaSEPA {
  QString idMessaggio;
  QDateTime creazione;  // local time, with its offset from UTC
  QString mittente;
  QString codCUC;
  QDate esecuzione;
  QString ibanAddebito;
  QString abiBanca;
  QString categoria;  // "SUPP" or "SALA"
  QList<TransazioneSEPA> transazioni;
};

// The most characters of a name (Nm), of the remittance text (Ustrd), of
// a town (TwnNm) and of an identifier (MsgId, PmtInfId, InstrId,
// EndToEndId).
inline constexpr int lunghezzaNomeSEPA = 70;
inline constexpr int lunghezzaCausaleSEPA = 140;
inline constexpr int lunghezzaComuneSEPA = 35;
inline constexpr int lunghezzaIdSEPA = 35;

// Two decimals, a point, at least two integer digits: 7,5 is "07.50".
QString importoSEPA(Money importo);
// "Sepa" + the account code's letters and digits in capitals + "-" +
// yyyymmdd-hhnnss, then "-2", "-3" … for the `progressivo` that keeps it
// unique. The code's part alone is cut, so that the id and the end-to-end
// ids of the transactions numbered up to `ultimaTransazione` (id + "-" + n)
// stay within the 35 characters the banks take; a cut code keeps its
// first letters and ends with four letters or digits drawn from the whole
// code, so two codes that begin alike give two ids.
QString idMessaggioSEPA(const QString& siglaConto, const QDateTime& momento, int progressivo = 1,
                        int ultimaTransazione = 0);
// The moment an id of idMessaggioSEPA names; invalid for an id that names
// none.
QDateTime momentoIdMessaggioSEPA(const QString& idMessaggio);
// The creditor: the account holder when there is one, else the name on the
// receipt; backquotes and apostrophes become blanks.
QString nomeCreditoreSEPA(const QString& intestatario, const QString& nominativo);
// A free text as the file carries it, in the SEPA Latin set that every bank
// takes (letters a-z and A-Z, digits, / - ? : ( ) . , ' + and blank): "&"
// becomes "e", an accented letter loses its accent ("Nicolò" is "Nicolo"),
// any other character becomes a blank.
QString testoSEPA(const QString& testo);
// The creditor's town as the file carries it, cut to its 35 characters;
// "" when there is none.
QString comuneSEPA(const QString& comune);
// The remittance text in the SEPA Latin set, one blank between words and
// none at its ends or before punctuation, cut to its 140 characters.
QString causaleSEPA(const QString& meseRif, const QString& annoRif, const QString& periodoRif);
// The same for the transfer of the difference owed on a receipt paid
// before it was changed: "Differenza ricevuta n. 5 compenso Novembre 2026".
QString causaleDifferenzaSEPA(int numRic, const QString& meseRif, const QString& annoRif, const QString& periodoRif);

// The whole message, one line.
QString xmlDistintaSEPA(const DistintaSEPA& d);

}  // namespace brivanto
