#pragma once

#include <QHash>
#include <QString>

#include "fix_personalizzati.h"

// The kinds of per-installation step, by group; tipiPasso() joins them.
namespace brivanto {

inline EsitoPasso esito(bool riuscito) { return riuscito ? EsitoPasso::eseguito : EsitoPasso::fallito; }

QHash<QString, TipoPasso> passiRighe();
QHash<QString, TipoPasso> passiCataloghi();
QHash<QString, TipoPasso> passiPreseInCarico();
QHash<QString, TipoPasso> passiPreseComplete();
QHash<QString, TipoPasso> passiModelli();
QHash<QString, TipoPasso> passiEliminazioni();

}  // namespace brivanto
