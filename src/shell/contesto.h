#pragma once

#include <QString>

#include "contesto_programma.h"

namespace brivanto {

// State of the main window that its start-up and its contract list share.
struct StatoFinestraPrincipale {
  bool listaBloccata = false;
  bool avvisoScadenze = true;
  QString colonnaOrdinamento;
  // PCs counted by the last online check (the Tag of the online-users label).
  int utentiOnline = 0;
  // Their names, separated by ";" (the label's tooltip).
  QString descrizioneUtentiOnline;
  // The shut-down has begun: nothing may register this PC again.
  bool chiusuraIniziata = false;
  // An online check is running: the window's activations it yields to do not
  // start another.
  bool controlloUtentiInCorso = false;
};

}  // namespace brivanto
