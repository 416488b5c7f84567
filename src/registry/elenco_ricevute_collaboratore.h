#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "archivio.h"
#include "money.h"
#include "motore_ritenute.h"

// The collaborator's receipts of the year on the card: the list with its
// running gross, colours and total row, deletion, the breakdown of a
// stored receipt's withholding, and printing a receipt or its travel
// refund.
namespace brivanto {

// How a row of the list is drawn.
enum class ColoreRicevuta {
  normale,
  conIrpef,     // IRPEF was withheld: olive
  sopraSoglia,  // nothing taxable though the year passed the exemption: red
  totale,       // the total row: blue
};

struct RigaRicevuteDip {
  qint64 idRicevuta = 0, idTipo = 0, idCentro = 0;
  QString testo;       // "#<contract> <description>", or "TOTALE n RICEVUTE"
  QStringList celle;   // columns 1 to 15
  ColoreRicevuta colore = ColoreRicevuta::normale;
  bool grassetto = false;  // IRPEF of the second bracket
  bool totale() const { return testo.contains(QLatin1String("TOTALE")); }
};

// What the breakdown of a stored receipt shows of one bracket.
struct FasciaSalvata {
  Money imponibile, irpef;
  TestiAddizionale regionale, comunale;
};

struct RipartizioneSalvata {
  QString aliqIRPEF;
  QString regione, comune;
  std::array<FasciaSalvata, 2> fasce;
};

// "        ***** IMPOSTA *****" and "ACCONTO": IRPEF and the surcharge bands
// of each bracket.
QString testoRipartizione(const RipartizioneSalvata& r);

// Prints a stored receipt as the settings ask: the flat-rate layout for a
// flat-rate contract, else one HTML run or one PDF file.
void stampaRicevutaScheda(const Contesto& c, qint64 idRicevuta, qint64 idTipo);

class ElencoRicevuteCollaboratore {
 public:
  explicit ElencoRicevuteCollaboratore(const Contesto& contesto) : c_(contesto) {}

  qint64 idDip = 0;
  bool solaLettura = false;
  QString nome, cognome;

  // The receipts of the year (by reference year when the yearly totals
  // count so, else by payment year) and the total row; the caption names
  // the year.
  QList<RigaRicevuteDip> visRicevuteDIP(int annoRif, int annoPagamento);
  QString didascalia;

  // The checks before a receipt is opened for modification, in order; the
  // receipt is the last of the list or not.
  EsitoAzione<> modificabile(const RigaRicevuteDip& riga, bool ultima);
  // Deletes the receipt with its lines, releasing everything it paid, in
  // one write, after the checks and the user's yes.
  EsitoAzione<> elimina(const RigaRicevuteDip& riga, bool ultima);
  // The breakdown of a stored receipt; none when it is not there.
  std::optional<QString> ripartizione(qint64 idRicevuta);
  // Prints the receipt, or its travel refund; refused without the
  // birthplace (`nascita` false), with the focus on it.
  EsitoAzione<> stampa(const RigaRicevuteDip& riga, bool nascita, bool rimborsoViaggio);

 private:
  std::optional<Rifiuto> stampata(qint64 idRicevuta, const QString& azione);
  Contesto c_;
};

}  // namespace brivanto
