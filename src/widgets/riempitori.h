#pragma once

#include <QDate>
#include <QString>

#include "elenchi.h"

class QWidget;

// The fillers of lists and combos. Each one blocks the signals of the list it
// fills, so the form's handlers of that list ignore the filling. False when a
// statement was refused (on the write slot, which has told the user; a read
// slot keeps the error) or a table or column name was unknown; the list then
// holds what was read.
namespace brivanto {

class AmbienteDati;

bool caricaCombo(AmbienteDati& db, QWidget* lista, int idDaSelezionare, const QString& tabella,
                 const QString& opzioneVuota, const QString& colonnaChiave, const QString& colonnaTesto,
                 const QString& colonnaTesto2 = {}, const Filtro& filtro = {});
bool caricaProvince(AmbienteDati& db, QWidget* combo, qint64 idRegione);
bool caricaComuni(AmbienteDati& db, QWidget* combo, qint64 idProvincia);
// A residence region chosen: its provinces, none chosen, the province list
// live with its label, the comune list emptied and off with its label until
// a province is chosen.
void regioneScelta(AmbienteDati& db, QWidget* regioni, QWidget* province, QWidget* etichettaProvince,
                   QWidget* comuni, QWidget* etichettaComuni);
bool caricaQualifiche(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto);
bool caricaQualificheContratto(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto,
                               bool soloStandard, bool contrattoNuovo, bool opzQualifica4);
bool caricaModelliContratto(AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool conVuoto);
bool caricaPeriodiRif(AmbienteDati& db, QWidget* lista);
bool caricaCentriSenzaProfilo(AmbienteDati& db, QWidget* lista, const QString& centriAuth,
                              const QDate& oggi, qint64 idProfiloEscluso);

}  // namespace brivanto
