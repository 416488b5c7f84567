#pragma once

#include "cu_esportazioni.h"

namespace brivanto {

// The PROFIS import files of formats 4 (tax year 2017), 9 (2018) and 12
// (2019): "CRT_Dati_Anap.CSV" with the recipients' personal data,
// "CRT_Dati_Comp.CSV" with their certifications and the index
// "CRT_Indice.CSV" that names the two.
EsitoEsportazioneCU esportazioneProfis(int tipoExport, const SostitutoEsportazioneCU& sostituto);

// The heading lines of the two data files of a format and tax year.
QString intestazioneAnagraficaProfis(int tipoExport, int anno);
QString intestazioneCompensiProfis(int tipoExport);

}  // namespace brivanto
