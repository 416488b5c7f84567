#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

#include "money.h"

// The records the web attendance service sends for a month, read field by
// field: a record whose fields are not what its format says is none.
namespace brivanto {

// An attendance record: its web id, the qualification row it was recorded
// on, the day, the quantity, the start and end times, the unit code, its
// kind, the note and the hours and minutes.
struct PresenzaWEB {
  qint64 idWeb = 0;
  qint64 idQualContr = 0;
  QDate giorno;
  double totale = 0;
  int iOre = 0, iMin = 0, fOre = 0, fMin = 0;
  QString unita;
  QString tipo;
  QString note;
  double ore = 0;
  double minuti = 0;
};

// An amount recorded online: its web id, its qualification row, the amount,
// the reimbursement of expenses and the note.
struct CompensoWEB {
  qint64 idWeb = 0;
  qint64 idQualContr = 0;
  Money importo;
  Money rimborso;
  QString note;
};

// 14 fields; a day in "gg" with quantity 0 counts as one day and no hours.
std::optional<PresenzaWEB> leggiPresenzaWEB(const QStringList& campi);
// 6 fields.
std::optional<CompensoWEB> leggiCompensoWEB(const QStringList& campi);

}  // namespace brivanto
