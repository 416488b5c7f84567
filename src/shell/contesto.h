#pragma once

#include <QString>

namespace brivanto {

class AmbienteDati;
class ArchivioZip;
class AzioniProgramma;
class ClienteHttp;
class Interazione;
class Orologio;
class Postazione;
class Traccia;
struct Impostazioni;
struct Sessione;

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
};

// Everything a run of the program shares, handed to the shell's logic.
struct Contesto {
  Sessione& sessione;
  AmbienteDati& db;
  Impostazioni& impostazioni;
  Interazione& interazione;
  AzioniProgramma& azioni;
  const Orologio& orologio;
  const Traccia& traccia;
  const Postazione& postazione;
  // The main window's HTTP client, which carries every web request.
  ClienteHttp& http;
  // Zip archives: the database backups.
  ArchivioZip& zip;
};

}  // namespace brivanto
