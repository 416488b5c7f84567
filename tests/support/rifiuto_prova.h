#pragma once

#include <QString>
#include <optional>

#include "rifiuto.h"

namespace brivanto::test {

// What the tests of a check compare: the control the refusal puts the
// focus on, or none when the check passed.
inline std::optional<QString> focusRifiuto(const std::optional<Rifiuto>& rifiuto) {
  return rifiuto ? std::optional<QString>(rifiuto->focus) : std::nullopt;
}

// The value of an action that was done, or none when it was refused.
template <typename T>
std::optional<T> valoreEsito(const EsitoAzione<T>& esito) {
  return esito ? std::optional<T>(*esito) : std::nullopt;
}

}  // namespace brivanto::test
