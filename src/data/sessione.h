#pragma once

#include <QString>

namespace brivanto {

// The state of this run that every subsystem shares: who works, where the
// program's folders are, and the busy flag of the list fillers.
struct Sessione {
  QString cartellaProgramma;
  // The user's own folder, under which the temporary files go.
  QString cartellaProfilo;
  bool debugAttivo = false;
  bool aggiornamentoAvviato = false;
  int idUtenteCorrente = 0;
  QString nomeUtente;
  QString cartellaExportUtente;
  int passoHelp = 0;
  bool inCaricamento = false;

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
