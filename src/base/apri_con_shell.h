#pragma once

#include <QString>

class QUrl;

namespace brivanto {

class AzioniProgramma;

// Opens a document, a folder or a web page with the desktop's default
// program. A program file is never started this way. False when refused.
// `giaIndicato`: the user is told where the file or folder is anyway, and
// nothing more when the desktop has no program for it; false then too.
bool apriConShell(const QString& percorso, AzioniProgramma& azioni, bool giaIndicato = false);

// What the user reads when the desktop has no program for a document or
// page: where the file is, or the address.
QString testoNonAperto(const QUrl& indirizzo);

// True when the path is an existing folder (not a file).
bool esisteCartella(const QString& percorso);

// Waits the given seconds on the monotonic clock (so the change of day does
// not matter), then lets the message loop run once.
void attendiSecondi(int secondi);

}  // namespace brivanto
