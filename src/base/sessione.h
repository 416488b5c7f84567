#pragma once

#include <QString>
#include <QtGlobal>

#include "cartella_dati.h"
#include "money.h"

namespace brivanto {

// The state of this run that every subsystem shares: who works, where the
// program's folders are, and the busy flag of the list fillers.
struct Sessione {
  QString cartellaProgramma;
  // The read-only files installed with the program (cartellaFileDistribuiti),
  // read where the data folder has no copy of its own.
  QString cartellaDistribuiti;
  CartelleModelli cartelleModelli() const { return {cartellaProgramma, cartellaDistribuiti}; }
  bool debugAttivo = false;
  bool aggiornamentoAvviato = false;
  int idUtenteCorrente = 0;
  QString nomeUtente;
  // The logged-in user's rights, one character per right ("1" = granted).
  QString funzioniUtente;
  // This PC's number in the online-users table and the record locks; 0 when
  // the system gave none.
  qint32 idPostazione = 0;
  QString cartellaExportUtente;
  int passoHelp = 0;
  // Base address of the web attendance service this run talks to.
  QString urlPresenzeWeb;
  // The current context a caller sets before it opens a form or runs a
  // document: the collaborator being worked on (0 new, -1 none), and the
  // flag a form raises when it changed what the contract list shows.
  qint64 idDipCorrente = -1;
  bool aggiornaLista = false;
  // The withholding thresholds of the current year, set at start.
  Money sogliaEsenzione;
  Money sogliaMassima;

  // Working folders, set at start.
  QString cartellaLogs;
  QString cartellaDocumenti;
  QString cartellaContratti;
  QString cartellaCompensi;
  QString cartellaLibroUnico;
  QString cartellaF24;
  QString cartellaCU;
  QString cartellaExport;
  QString cartellaTemp;
  QString cartellaReports;
};

}  // namespace brivanto
