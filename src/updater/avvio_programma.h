#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

// Starts a program in a process of its own, in its folder, without
// arguments and without waiting for it: the restart of the main program
// once the update is over. The reason, in Italian, when it did not start
// (the file is missing, is not executable, or the system refused it).
EsitoSemplice avviaProgramma(const QString& percorso);

}  // namespace brivanto
