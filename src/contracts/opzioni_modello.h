#pragma once

#include <QtGlobal>

#include "contesto_programma.h"

// "Opzioni di stampa": how a user's contract template prints its lists and
// at which font size. Needs no right.
namespace brivanto {

struct OpzioniStampaModello {
  int pElenco = 0;  // list styles 0..4 (contratto_da_modello.h)
  int aElenco = 0;
  int dimFont = 8;
};

class OpzioniModello {
 public:
  explicit OpzioniModello(Contesto c) : c_(c) {}

  // The template's options; the defaults when it has none or is not found.
  OpzioniStampaModello leggi(qint64 id);
  bool salva(qint64 id, const OpzioniStampaModello& opzioni);

 private:
  Contesto c_;
};

}  // namespace brivanto
