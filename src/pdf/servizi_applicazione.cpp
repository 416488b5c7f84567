/*
 * Keeps three replaceable callbacks for the whole process and calls them, with a fallback where
 * none is set. Each lives in a static local made on first use, so a setter works even during
 * static initialisation.
 */
#include "servizi_applicazione.h"

namespace pdf {

namespace {

ApriDocumento& apri() {
  static ApriDocumento funzione;
  return funzione;
}

OrologioLocale& orologio() {
  static OrologioLocale funzione;
  return funzione;
}

MostraAvviso& avviso() {
  static MostraAvviso funzione;
  return funzione;
}

std::tm oraDiSistema() {
  const std::time_t adesso = std::time(nullptr);
  std::tm locale{};
  localtime_r(&adesso, &locale);
  return locale;
}

}  // namespace

// Setting an empty function brings the fallback back.
void impostaApriDocumento(ApriDocumento funzione) { apri() = std::move(funzione); }
void impostaOrologio(OrologioLocale funzione) { orologio() = std::move(funzione); }
void impostaMostraAvviso(MostraAvviso funzione) { avviso() = std::move(funzione); }

void apriDocumento(const std::string& percorso) {
  if (apri()) apri()(percorso);
}

// The clock is looked up on each call.
std::tm oraLocale() {
  return orologio() ? orologio()() : oraDiSistema();
}

void mostraAvviso(const std::string& testo) {
  if (avviso()) avviso()(testo);
}

}  // namespace pdf
