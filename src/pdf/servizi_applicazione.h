#pragma once

#include <ctime>
#include <functional>
#include <string>

// What the PDF writer asks of the application around it, set once at start-up:
// the desktop's opener of a finished file, the clock of the creation date and
// the message box that tells the user of a source PDF it cannot read.
namespace pdf {

using ApriDocumento = std::function<void(const std::string& percorso)>;
using OrologioLocale = std::function<std::tm()>;
using MostraAvviso = std::function<void(const std::string& testo)>;

// Without an opener OpenDoc does nothing.
void impostaApriDocumento(ApriDocumento apri);
// Without a clock the system's local time is used.
void impostaOrologio(OrologioLocale orologio);
// Without a message box the notice is only recorded on the document.
void impostaMostraAvviso(MostraAvviso mostra);

void apriDocumento(const std::string& percorso);
std::tm oraLocale();
void mostraAvviso(const std::string& testo);

}  // namespace pdf
