#pragma once

#include <QString>

#include "contesto_programma.h"

// Master data prepared outside the program, loaded by running an SQL script:
// one statement a line, all of them or none.
namespace brivanto {

// The lines run; none when nothing was imported (the user was told why: a
// missing file, a file that is no .sql script, or a line the database
// refused, named with the engine's message, after which nothing of the
// script stays).
std::optional<int> importaAnagrafiche(const Contesto& c, const QString& percorso);

}  // namespace brivanto
