#pragma once

#include <QColor>

#include "contratti_collaboratore.h"

namespace brivanto {

// The text colour of a contract line by its state; invalid for none.
inline QColor coloreStato(StatoRiga stato) {
  switch (stato) {
    case StatoRiga::scaduto: return {255, 0, 0};
    case StatoRiga::inScadenza: return {255, 0, 255};
    case StatoRiga::futuro: return {150, 150, 0};
    case StatoRiga::normale: break;
  }
  return {};
}

}  // namespace brivanto
