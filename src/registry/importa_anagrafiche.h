#pragma once

#include <QString>

#include "contesto_programma.h"

// Master data prepared outside the program, loaded by running an SQL script:
// one statement a line, all of them or none. The script is UTF-8, or
// Windows-1252 as Windows editors save it; its lines end in CR LF, LF or CR.
namespace brivanto {

// The lines run; none when nothing was imported (the user was told why: a
// missing file, a file that is no .sql script, a file that is no text in
// UTF-8 or Windows-1252 (UTF-16, or a line with a NUL byte, named), a file
// whose accented letters are UTF-8 on some lines only, or a line the
// database refused,
// named with its number and the database's words, after which nothing of
// the script stays).
std::optional<int> importaAnagrafiche(const Contesto& c, const QString& percorso);

}  // namespace brivanto
