#pragma once

namespace brivanto {

class AmbienteDati;
class ArchivioZip;
class AzioniProgramma;
class ClienteHttp;
class FabbricaClienteHttp;
class Interazione;
class Orologio;
class PostaElettronica;
class Postazione;
class Traccia;
struct Impostazioni;
struct Sessione;

// Everything a run of the program shares, handed to the logic of every form.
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
  // Clients of their own for what runs in a thread apart: the update check
  // of the start-up.
  const FabbricaClienteHttp& clientiHttp;
  // Zip archives: the database backups.
  ArchivioZip& zip;
  // Outgoing mail: the profiles' test, the support request.
  PostaElettronica& posta;
};

}  // namespace brivanto
