#pragma once

#include <QString>

// Pieces of the register's entries that its lists and its summary share.
namespace brivanto {

class RisultatoSQL;

// "[SEDE] " of a site other than the single one ("UNICA"); "" otherwise.
QString prefissoSede(const QString& sede);
// "qualifica (disciplina / centro di costo)" from the row's columns
// `qualifica`, `disciplina` and `cdc`.
QString descrizioneQualifica(const RisultatoSQL& rs);
// The catalogues of a qualification row, joined to `qualContr` without
// losing the row when one of them is missing.
extern const QString joinCataloghiPresenze;

}  // namespace brivanto
