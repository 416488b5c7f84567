#pragma once

#include "elenchi.h"

// The combos of the web attendance tabs, each from its catalogue's live
// rows, within the centres and sites the user may see.
namespace brivanto {

class AmbienteDati;
struct Contesto;

// By abbreviation; `opzioneVuota` as elencoCombo takes it.
Elenco elencoCentriWEB(const Contesto& contesto, const QString& opzioneVuota);
Elenco elencoSediWEB(const Contesto& contesto, const QString& opzioneVuota);
// By description, with a blank entry meaning all; qualifications of
// flat-rate refunds left out.
Elenco elencoDisciplineWEB(AmbienteDati& db);
Elenco elencoQualificheWEB(AmbienteDati& db);
Elenco elencoCdcWEB(AmbienteDati& db);
// "COGNOME nome" with a blank entry, none chosen: those who supervise at
// least one live qualification row, or everyone.
Elenco elencoResponsabiliWEB(AmbienteDati& db, bool soloResponsabili);
Elenco elencoCollaboratoriWEB(AmbienteDati& db, const Filtro& filtro = {});

}  // namespace brivanto
