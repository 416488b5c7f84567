#pragma once

#include <QString>
#include <utility>
#include <variant>

#include "esito.h"
#include "interazione.h"

namespace brivanto {

// A user's action refused: the message the user reads, how it is shown,
// and the control that takes the focus after it (empty: none). An action
// that stops on something the user was already told of (a write that
// failed, a No to a question) is refused without a focus.
struct Rifiuto {
  QString motivo;
  QString focus;
  QString titolo;
  Icona icona = Icona::errore;
};

// Tells the user of the refusal and gives it back.
inline Rifiuto rifiutoDetto(Interazione& interazione, Rifiuto rifiuto) {
  interazione.messaggio(rifiuto.motivo, rifiuto.titolo, rifiuto.icona);
  return rifiuto;
}

// The outcome of a user's action that a check may refuse: its value, or
// the refusal.
template <typename T = Fatto>
class EsitoAzione {
 public:
  EsitoAzione(T valore) : stato_(std::move(valore)) {}
  EsitoAzione(Rifiuto rifiuto) : stato_(std::move(rifiuto)) {}

  explicit operator bool() const { return stato_.index() == 0; }
  const T& operator*() const { return std::get<0>(stato_); }
  // The refusal; only when refused.
  const Rifiuto& rifiuto() const { return std::get<1>(stato_); }
  // The control that takes the focus; empty when done.
  QString focus() const { return *this ? QString() : rifiuto().focus; }

 private:
  std::variant<T, Rifiuto> stato_;
};

}  // namespace brivanto
