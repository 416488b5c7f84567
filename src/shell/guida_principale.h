#pragma once

#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// The main window's first-use help, page 2, while no live collaborator
// exists (and the help is not switched off).
void mostraInfoColl(const Contesto& contesto, FinestraPrincipale& finestra);

// The help at the end of the start: page 1 without a centre, else page 2
// when the contract list is empty.
void guidaIniziale(const Contesto& contesto, FinestraPrincipale& finestra, bool centriDisponibili);

}  // namespace brivanto
