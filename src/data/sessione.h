#pragma once

#include <QString>

namespace brivanto {

// The state of this run that every subsystem shares: who works, where the
// program's data folder is, and the busy flag of the list fillers.
struct Sessione {
  QString cartellaProgramma;
  bool debugAttivo = false;
  bool aggiornamentoAvviato = false;
  int idUtenteCorrente = 0;
  QString nomeUtente;
  QString cartellaExportUtente;
  int passoHelp = 0;
  bool inCaricamento = false;
};

}  // namespace brivanto
