#pragma once

namespace brivanto {

class ArchivioZip;
class AzioniProgramma;
class ClienteHttp;
class FabbricaClienteHttp;
class Interazione;
class PostaElettronica;
struct Sessione;

// One run of Brivanto on this PC: it finds the data folder, opens the main
// window (whose loading is the start-up), lives until the window closes,
// and gives the exit code: 0 for a normal end, 1 for a start that failed
// (its reason is on the error output and, where it could be written, in the
// trace). SIGTERM and SIGINT end it through the shut-down steps. The caller
// owns the application object and the ports.
int eseguiBrivanto(Sessione& sessione, Interazione& interazione, AzioniProgramma& azioni, ClienteHttp& http,
                   const FabbricaClienteHttp& clientiHttp, ArchivioZip& zip, PostaElettronica& posta);

// Qt's own buttons and dialogs ("Sì", "No", "Annulla") speak Italian, and so
// do the file types the file dialog lists; false when Qt's translations are
// not installed.
bool installaTraduzioniQt();

}  // namespace brivanto
