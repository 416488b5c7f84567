#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "contesto.h"
#include "elenco_contratti.h"

// The print of the full contract list: an HTML document with the filters
// that produced it and the rows as the list shows them, in its order.
namespace brivanto {

struct ElencoDaStampare {
  // The texts of the filters: type, template, qualification, discipline;
  // centre, cost centre, unit of pay, state, year.
  QStringList filtri;
  QList<RigaContratto> righe;  // in the list's current order
  QString info;                // the list's counts (lInfo)
};

// Asks whether to include each collaborator's personal data, writes
// StampaContratti_<stamp>.html in the reports folder and opens it. The path
// written; none when the file could not be created (the user was told).
std::optional<QString> stampaContratti(const Contesto& c, const ElencoDaStampare& elenco);

// The three pay cells of a Compenso text: amount, unit, share of takings
// ("x *25,00 / H +10,00%" gives "x *25,00 ", " H ", "10,00%"); an empty
// cell is "&nbsp;". The parts are HTML-escaped.
QStringList celleCompenso(const QString& compenso);

}  // namespace brivanto
