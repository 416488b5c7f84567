#pragma once

namespace brivanto {

class AzioniProgramma;
class Interazione;

// The database denied a write: the program offers its repair update (the
// updater) or, refused, points to the support chat; either way it ends.
void offriAggiornamento(Interazione& interazione, AzioniProgramma& azioni);

}  // namespace brivanto
