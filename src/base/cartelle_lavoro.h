#pragma once

#include <QDateTime>
#include <QString>

#include "esito.h"

namespace brivanto {

struct Sessione;

// Makes sure the working folders exist under the data folder, temporary
// files included, and sets their paths in the session. Trace files a week
// old or older are deleted. Fails naming the folder that could not be made
// and why.
EsitoSemplice checkDIR(Sessione& sessione, const QDateTime& adesso, bool opzG2Zucchetti);

}  // namespace brivanto
