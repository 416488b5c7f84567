#pragma once

#include <QList>
#include <functional>

#include "rifiuto.h"
#include "sr_caricamento.h"
#include "sr_centri.h"

class QAbstractButton;
class QComboBox;
class QProgressBar;
class QWidget;

// What the operators and compensations windows of the SportRick import
// share: the centre combo, the selection buttons, the progress bar and the
// end of a fetch.
namespace brivanto {

// The centres by company name, none chosen; each item's data is its place.
void mostraCentri(QComboBox* combo, const QList<CentroSR>& centri);
// The centre chosen; nullptr when none.
const CentroSR* centroScelto(const QComboBox* combo, const QList<CentroSR>& centri);

// "Seleziona tutti" and "Deseleziona tutti": the action with true or false.
void collegaSelezione(QAbstractButton* tutti, QAbstractButton* nessuno, const std::function<void(bool)>& spunta);

// The progress of a load on the bar.
BarraSR barraDi(QProgressBar* barra);

// After a fetch: a refusal puts the focus on its control; a fetch done
// disables the fetch button until the choice changes.
void dopoRecupero(QWidget& form, QAbstractButton* recupera, const EsitoAzione<>& esito);

}  // namespace brivanto
