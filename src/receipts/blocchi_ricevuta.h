#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "money.h"
#include "record_documenti.h"
#include "risultato_sql.h"

// The HTML of one printed receipt, from what composition stored on it and
// its amounts: the receipt, the flat-rate receipt and the travel
// reimbursement. Pure: the readers of the data live with the printers.
namespace brivanto {

struct Impostazioni;

// The travel-expense sheet a receipt pays.
struct SpeseViaggioRicevuta {
  QString percorso, modello, targa;
  double km = 0;
  Money aci;
  int giorni = 0;
  Money pedaggi, biglietti;
  QString testoAltro;
  Money altro;
  QString totRicevute;
  Money vittoAlloggio;
  // km × rate × days, to four decimals; nought when it does not fit.
  Money chilometri() const;
};

// A receipt as the printers read it.
struct RicevutaStampata : Ricevuta {
  int numRic = 0;
  double qtaPrestazioni = 0;
  std::optional<double> aliqIRPEF, aliqAddREG, aliqAddCOM;
  QString listAddReg, listAddReg2, listAddCom, listAddCom2;
  qint64 idRimborsoViaggio = 0;
  QString sportRick;
  // Composed texts: HTML already.
  QString testo1, testo2, indi2, indi3, indi4, strPag;
  // Read beside the row: the collaborator's address block (HTML), IBAN,
  // and the travel sheet when it exists.
  QString indirizzo;
  QString iban;
  std::optional<SpeseViaggioRicevuta> viaggio;

  // The year of reference as the receipts print it: 0 when none.
  int anno() const { return annoRif.value_or(0); }
  // Paid only travel expenses: a travel sheet and no net.
  bool soloViaggio() const { return idRimborsoViaggio > 0 && netto == Money(); }
};

// The period a receipt pays, as printed: month, year and the reference
// period's text, those that are not blank ("Marzo 2026", "Marzo 2026 corsi").
QString periodoRicevuta(const RicevutaStampata& r);

// The row of ricevute (select *) as the printers read it: the receipt
// record, its payment trimmed, and what only the printers read.
RicevutaStampata leggiRicevutaStampata(const RisultatoSQL& riga);

// The receipt block, one text line per element.
QStringList bloccoRicevuta(const RicevutaStampata& r, const Impostazioni& imp);
// The travel-reimbursement block.
QStringList bloccoRimborsoViaggio(const RicevutaStampata& r, const Impostazioni& imp);

// What the flat-rate receipt reads besides the receipt.
struct DatiForfait {
  QDate dataPag, inizio, fine;
  Money netto;
  QString pagamento;
  QString cognome, nome, lNascita, codFiscale, iban;
  QDate dNascita;
  QString indirizzoCollaboratore;  // on one line
  QString ragioneSociale, indirizzoCentro, codFiscaleCentro, cittaCentro;
};
// The sentences of the flat-rate receipt, HTML (values escaped, <b> tags):
// the HTML document and the PDF page print the same words.
struct TestiForfait {
  QString collaboratore;       // "Il/La sottoscritto/a <b>…</b> nato/a a … il …"
  QString codiceFiscale;       // "Codice Fiscale … residente in …"
  QString centro;              // "dalla società … con sede in …"
  QString somma;               // " la somma di <b>€ …</b> per rimborsi forfetari …"
  QString periodo;             // " il giorno …." or " dal giorno …  al giorno …."
  QString iban;                // "Coordinate IBAN: …" for a transfer with OPZ_IBAN; else ""
  QString luogoData;           // the centre's town + " lì, " + the payment date
  QString autocertificazione;  // "Dichiaro inoltre, … Art. 90."
};
TestiForfait testiForfait(const DatiForfait& f, const Impostazioni& imp);
QStringList bloccoForfait(const DatiForfait& f, const Impostazioni& imp);

// A row of rimborsiViaggio (select *) as the printers read it.
SpeseViaggioRicevuta leggiSpeseViaggio(const RisultatoSQL& riga);

// "Numero: <b>" + the number ("/" + the payment year from 2017) + "</b> - "
// with OPZ_NUMRIC; "" without.
QString numeroStampato(const RicevutaStampata& r, const Impostazioni& imp);

// The IRPEF rate with two decimals after a comma; 23,00 when the receipt has none.
QString aliquotaIRPEF(const RicevutaStampata& r);

// A stored list of surcharge rates, each ended by ";" ("1,23%;1,58%;"), as
// the receipt prints it: "1,23%; 1,58%", no separator after the last.
QString aliquoteStampate(const QString& lista);

// "Marca da bollo su originale" or the virtual stamp duty, by OPZ_BOLLO, on
// a net of 77,47 or more; "" otherwise.
QString notaBollo(Money netto, const Impostazioni& imp);

}  // namespace brivanto
