#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "contesto_programma.h"
#include "money.h"

// "Calcola e memorizza": the ticked rows of the receipts screen become the
// month's receipts, one per contract, with the withholding of each and its
// lines. Logic only: the screen gathers the rows and shows the outcome.
namespace brivanto {

// One row of the receipts screen's list: a qualification row of a contract.
struct RigaElencoRicevute {
  bool spuntata = false;
  // False for every row of a contract that already has a live receipt of
  // the month: such rows are never stored again.
  bool modificabile = true;
  qint64 idDip = 0;
  qint64 idContratto = 0;
  QString nominativo;  // "COGNOME Nome"
  QString qualifica;   // the row's caption
  Money compenso;      // unit amount
  double quantita = 0;
  Money rimborso;
  Money parziale;      // gross in "Lordo" mode, net in "Netto" mode
  Money extra;
  qint64 idSede = 0, idQualContr = 0, idQualifica = 0, idDisciplina = 0, idCDC = 0;
  qint64 idRegione = 0, idComune = 0;
  int gruppo = 0;  // index of the contract's group in `gruppi`
};

// What the list keeps per contract group.
struct GruppoElencoRicevute {
  Money totale;      // sum of the rows' partial amounts
  QString sportRick; // HTML list of the SportRick services found, "" none
};

// The screen's filters as the run reads them.
struct FiltriMemorizzazione {
  qint64 idCentro = 0;
  QString siglaCentro;
  QString tipoContratto;    // the contract type's text, for the log
  QString filtroQualifica;  // "Tutti", "Singola", "Multipla"
  bool netto = false;       // "Netto": the agreed amounts are net
  int mese = 0;             // 1 to 12
  int anno = 0;             // reference year
  QString dataPag;          // as typed
  QString periodoRif;
};

struct EsitoMemorizzazione {
  QList<qint64> idMemorizzate;
  int assegni = 0, bonifici = 0, contanti = 0;
  // "COGNOME Nome: why", one per contract not stored.
  QStringList nonMemorizzate;
  bool avviata = false;    // past the checks and the confirmation
  bool interrotta = false; // stopped at a missing-rate question
};

class MemorizzaRicevute {
 public:
  explicit MemorizzaRicevute(const Contesto& c) : c_(c) {}
  // Called once per row visited, with the row number and the count.
  std::function<void(int, int)> avanzamento;

  // Checks the right and the date, asks for confirmation, then stores each
  // contract whole (receipt, lines, links) or not at all; a contract that
  // fails does not stop the others. Ends with the log line and a summary
  // naming what was not stored and why.
  EsitoMemorizzazione memorizza(QList<RigaElencoRicevute>& righe, const QList<GruppoElencoRicevute>& gruppi,
                                const FiltriMemorizzazione& filtri);

 private:
  Contesto c_;
};

}  // namespace brivanto
