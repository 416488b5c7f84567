#pragma once

#include <ctime>
#include <functional>
#include <string>

// What the PDF writer asks of the application around it, set once at start-up:
// the desktop's opener of a finished file and the clock of the creation date.
namespace pdf {

using ApriDocumento = std::function<void(const std::string& percorso)>;
using OrologioLocale = std::function<std::tm()>;

// Without an opener OpenDoc does nothing.
void impostaApriDocumento(ApriDocumento apri);
// Without a clock the system's local time is used.
void impostaOrologio(OrologioLocale orologio);

void apriDocumento(const std::string& percorso);
std::tm oraLocale();

}  // namespace pdf
