#pragma once

#include <QString>

namespace brivanto {

// Writes why the program ends on the error output, for whoever started it.
void riportaErrore(const QString& motivo);

}  // namespace brivanto
