#pragma once

#include "interazione.h"
#include "sessione.h"

class QWidget;

namespace brivanto {

// Messages and questions as modal message boxes.
class InterazioneWidget final : public Interazione {
 public:
  void messaggio(const QString& testo, const QString& titolo, Icona icona) override;
  bool domanda(const QString& testo, const QString& titolo, Icona icona, bool noPredefinito = false) override;
};

// The program's actions on the desktop: the updater beside the program, the
// browser, and the immediate end. A document the desktop has no program for
// is named to the user, who can open it from its folder.
class AzioniDesktop final : public AzioniProgramma {
 public:
  AzioniDesktop(Sessione& sessione, Interazione& interazione) : sessione_(sessione), interazione_(interazione) {}
  bool avviaAggiornatore() override;
  void apri(const QUrl& indirizzo) override;
  bool apriGiaIndicato(const QUrl& indirizzo) override;
  bool avviaAssistenzaRemota() override;
  [[noreturn]] void terminaSubito(int codice = 0, const QString& motivo = {}) override;

 private:
  Sessione& sessione_;
  Interazione& interazione_;
};

}  // namespace brivanto
