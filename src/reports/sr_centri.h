#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the operators and compensations windows of the SportRick import
// offer in their combos.
namespace brivanto {

class AmbienteDati;

// A live centre that came from a SportRick heading.
struct CentroSR {
  qint64 id = 0;
  QString ragioneSociale;
  QString idSR;
};

// The live centres with a SportRick id, by company name.
QList<CentroSR> centriSportRick(AmbienteDati& db);

// A sports season, from September of `anno` to July of the next year.
struct StagioneSR {
  int anno = 0;
  QString testo;  // "Settembre 2025 - Luglio 2026"
};

// The seasons from the year before today's to the year after, in order;
// the one that starts in September of today's year is the second.
QList<StagioneSR> stagioniSportRick(const QDate& oggi);

}  // namespace brivanto
