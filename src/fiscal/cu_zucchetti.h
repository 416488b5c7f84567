#pragma once

#include "cu_esportazioni.h"

namespace brivanto {

// The Zucchetti import file, "Export" + year + "_ZUCCHETTI_cf" + agent +
// ".csv": format 3 (tax years 2016 and 2017) opens with an empty line and
// has 64 fields a line; format 10 (2018 and 2019) has its heading and 107
// fields a line, each closed by ";". Most fields have a fixed width.
EsitoEsportazioneCU esportazioneZucchetti(int tipoExport, const SostitutoEsportazioneCU& sostituto);

}  // namespace brivanto
