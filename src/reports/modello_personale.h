#pragma once

#include <QList>
#include <QString>

#include "campi_report.h"
#include "cornice_report.h"
#include "esito.h"

// A personal report model as the engine runs it, and the two queries made
// from it: the main one (the value columns, one row per receipt, line or
// contract, or one per group with the totals option) and the anagrafica one
// (the collaborator's or centre's columns, run once per group).
namespace brivanto {

class AmbienteDati;
struct Impostazioni;

struct CampoModello {
  QString nome;  // the column heading: the caption the table holds
  bool anagrafica = false;
  CampoReport catalogo;
  bool sommabile() const { return !anagrafica && catalogo.somma; }
};

struct ModelloPersonale {
  QString titolo;
  // Aggregation letter then values letter: DR, DQ, DC, CR or CQ.
  QString tipo;
  bool totali = false;
  // The anagrafica fields, then the value fields, each in its order.
  QList<CampoModello> campi;
};

// The model and its live fields. Refused with the message to show: no such
// model, a kind that has no base query (CC), a field that the program's
// catalogue does not hold, a table that cannot be read.
Esito<ModelloPersonale> leggiModelloPersonale(AmbienteDati& db, qint64 id);

// The main query with the launcher's filters the kind allows, in their
// order, and the criteria lines. Refused when the period cannot be read.
Esito<QueryReport> queryPrincipale(const ModelloPersonale& m, const ParametriReport& p,
                                   const Impostazioni& impostazioni);
// The anagrafica query: its one value is the group's id.
QString queryAnagrafica(const ModelloPersonale& m);

}  // namespace brivanto
