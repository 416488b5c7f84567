#pragma once

#include <QList>
#include <QString>
#include <array>

// One collaborator's attendance at one centre in one month as a calendar:
// weeks from Monday to Sunday, each with a line of day numbers and a line
// of the day's totals by unit.
namespace brivanto {

class AmbienteDati;

// The totals of one day by unit: days ("gg"), hours ("hh" and "ff"),
// persons ("pp"), lessons ("lz").
struct TotaliGiorno {
  double giorni = 0;
  double ore = 0;
  double persone = 0;
  double lezioni = 0;
};

// "1 gg e 2,50 hh": each unit above 0 with its own code, joined by " e ";
// hours with two decimals, the others as plain numbers.
QString testoTotaliGiorno(const TotaliGiorno& t);

// One week: in each column (0 Monday … 6 Sunday) the day that falls there,
// 0 outside the month, and the text of its totals.
struct SettimanaCalendario {
  std::array<int, 7> giorni{};
  std::array<QString, 7> totali;
};

struct CalendarioMese {
  QList<SettimanaCalendario> settimane;
};

// The weeks of a month, their totals empty: 4 to 6.
CalendarioMese disponiMese(int anno, int mese);

// The month with its totals: the live rows of the collaborator at the
// centre on live qualification rows, those already paid by a receipt
// included. Read on a cursor of its own.
CalendarioMese calendarioPresenze(AmbienteDati& db, qint64 idDip, qint64 idCentro, int anno, int mese);

}  // namespace brivanto
