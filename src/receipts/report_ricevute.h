#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "esito.h"

// The receipts report of the reports form: every live receipt that matches
// its filters, composed and printed in one run, as PDF files by reference
// month or as one HTML or DOC document, as the user chooses.
namespace brivanto {

// The choices of the reports form for the receipts report, as its lists
// and boxes hold them; -1 where nothing is chosen.
struct FiltriRicevuteReport {
  bool competenza = false;  // "Competenza": by reference month; else ("Cassa") by payment date
  qint64 idCentro = -1;
  qint64 idSede = -1;
  int mese = 0;  // 1 to 12; anything else is the whole year
  int anno = 0;
  qint64 idCollaboratore = -1;
  QString annoSportivo;  // the sports year as its list shows it, "set. 2024 - ago. 2025"; "" none
  QString dal, al;       // the two date boxes, "dd/mm/yyyy"; "" none
  qint64 idCentroCosto = -1;
  qint64 idTipoContratto = -1;  // 1 sports, 2 administrative, 3 flat-rate
};

// The one period the filters select: the sports year when chosen, else the
// dates when typed, else the year (and month). By payment date the days
// from `dal` to `al`, by reference month the months yyyymm from `meseDa`
// to `meseA`, both ends included.
struct PeriodoReport {
  QDate dal, al;
  int meseDa = 0, meseA = 0;
};

// The period, or why the filters give none: a sports year, a date or a
// year that cannot be read, one date without the other, an end before the
// start.
Esito<PeriodoReport> periodoReport(const FiltriRicevuteReport& filtri);

// The period's condition on `ricevute`: payment dates from `dal` to `al`
// (a stored date with a time counts to its day's end), or reference months.
Filtro condizionePeriodo(const PeriodoReport& periodo);

// The ids of the live receipts of live contracts that match the filters
// and the user's centres and sites (centriAuth, sediAuth), in id order.
// None when they could not be read.
std::optional<QList<qint64>> ricevuteReport(const Contesto& c, const FiltriRicevuteReport& filtri,
                                            const PeriodoReport& periodo);

// The report: a new print run composes the matching receipts; without any,
// a message. Flat-rate ones (type 3 chosen) print as HTML; otherwise the
// user is asked "Stampo in formato PDF?": PDF files by reference month in
// the receipts folder, each opened, or the HTML (DOC) document. Filters
// that give no period are refused with their reason before anything is
// touched. The number of receipts composed.
int stampaRicevuteReport(const Contesto& c, const FiltriRicevuteReport& filtri);

}  // namespace brivanto
