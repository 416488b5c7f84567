#pragma once

#include <QDate>
#include <QString>

#include "elenchi.h"

class QWidget;

// The fillers of lists and combos. Each one sets the busy flag
// Sessione::inCaricamento while it works and clears it when it ends, so the
// forms' click handlers ignore the events that filling raises. False when a
// statement was refused (on the write slot, which has told the user; a read
// slot keeps the error) or a table or column name was unknown; the list then
// holds what was read.
namespace brivanto {

class AmbienteDati;
struct Sessione;

bool caricaCombo(Sessione& sessione, AmbienteDati& db, QWidget* lista, int idDaSelezionare, const QString& tabella,
                 const QString& opzioneVuota, const QString& colonnaChiave, const QString& colonnaTesto,
                 const QString& colonnaTesto2 = {}, const Filtro& filtro = {});
// These two do nothing while the flag is already set, so a click raised by
// the region combo during another fill does not cascade.
bool caricaProvince(Sessione& sessione, AmbienteDati& db, QWidget* combo, qint64 idRegione);
bool caricaComuni(Sessione& sessione, AmbienteDati& db, QWidget* combo, qint64 idProvincia);
// A residence region chosen: its provinces, none chosen, the province list
// live with its label, the comune list emptied and off with its label until
// a province is chosen.
void regioneScelta(Sessione& sessione, AmbienteDati& db, QWidget* regioni, QWidget* province, QWidget* etichettaProvince,
                   QWidget* comuni, QWidget* etichettaComuni);
bool caricaQualifiche(Sessione& sessione, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto);
bool caricaQualificheContratto(Sessione& sessione, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto,
                               bool soloStandard, bool contrattoNuovo, bool opzQualifica4);
bool caricaModelliContratto(Sessione& sessione, AmbienteDati& db, QWidget* combo, qint64 idTipoContratto, bool conVuoto);
bool caricaPeriodiRif(Sessione& sessione, AmbienteDati& db, QWidget* lista);
bool caricaCentriSenzaProfilo(Sessione& sessione, AmbienteDati& db, QWidget* lista, const QString& centriAuth,
                              const QDate& oggi, qint64 idProfiloEscluso);

}  // namespace brivanto
