#pragma once

#include <QString>
#include <QStringView>

namespace brivanto {

// How many characters of a text from outside (a server's reply, a
// downloaded file) a message quotes. The text may be a whole reply on one
// line, and a message box grows with what it holds.
inline constexpr qsizetype caratteriEstratto = 60;

// A short piece of `testo` around `posizione` (in characters, from 0), for
// a message that says where a text from outside went wrong: at most
// `larghezza` characters, a third of them before the position, line breaks
// and other control characters as blanks, and "..." where the text goes on
// beyond the piece. A text no longer than `larghezza` comes whole (its
// control characters as blanks); a position past the end quotes the end.
QString estrattoTesto(QStringView testo, qsizetype posizione = 0, qsizetype larghezza = caratteriEstratto);

}  // namespace brivanto
