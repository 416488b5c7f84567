#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "copia_sicurezza.h"
#include "rifiuto.h"

// The options dialog's settings: read from the settings cache, checked and
// saved together, all or none, by its "Applica"; its backup now and its
// test of the SportRick address.
namespace brivanto {

class FinestraPrincipale;

// The tabs of the options dialog, by the numbers callers name them with.
enum class PaginaOpzioni { backup = 0, stampe = 2, ricevute = 3, sportRick = 4, email = 5, info = 7, funzioni = 8 };

// A feature only some clubs use, switched on or off for the installation by
// an administrator: its setting, its cache value, the caption of its box and
// a line saying what it does.
struct FunzioneInstallazione {
  const char* chiave;
  quint8 Impostazioni::*valore;
  const char* casella;  // the box's objectName
  const char* titolo;
  const char* spiegazione;
};
const QList<FunzioneInstallazione>& funzioniInstallazione();

// The backup intervals offered, in days.
const QList<int>& giorniBackup();

// The settings as the dialog's controls show them.
struct ValoriOpzioni {
  int ggBackup = 0;  // one of giorniBackup(); 0 when the stored value is none of them
  QString dirBak;
  bool numRic = false;
  bool qtaPrest = false;
  bool prDatiC = true;
  bool iban = false;
  bool printQual = true;
  bool printSedRic = false;
  bool printDisRic = false;
  bool printCdcRic = false;
  QString fontRic;
  QString extR;
  QString extL;
  QString extP;
  QString extC;
  bool printCdc = false;
  bool idConi = true;
  bool pagCon = false;
  QString contMax;  // as typed
  QString pagPref;  // "A" or "B"
  int bollo = 0;
  bool printC = true;
  QString srConn;
  QString srUid;
  QString srPwd;
  QString srApi;
  bool noHelp = false;
  // The per-installation features by setting key; written only by an
  // administrator.
  QHash<QString, bool> funzioni;
};

// The fields of the "Email" tab as they stand when the options are applied:
// checked by the apply, saved only by the tab's own buttons.
struct CampiEmail {
  QString server;
  QString mittente;
  bool autenticazione = false;
  QString utente;
  QString password;
};

class Opzioni {
 public:
  explicit Opzioni(Contesto contesto) : c_(contesto) {}

  // Login off, or a user with the users and rights right: the one who may
  // switch the installation's features.
  bool amministratore() const;
  // What the controls show on opening (recuperaOpzioni).
  ValoriOpzioni recupera() const;
  // The checks, then every setting in one transaction with its log line;
  // the cache changes only with the table. The extra backup folder comes
  // back ending with a separator. A refusal names the control to focus
  // (the form shows its tab); none when the user only lacked the right or
  // the database refused the write.
  EsitoAzione<> applica(ValoriOpzioni& valori, const CampiEmail& email);
  // "Esegui ora!": the backup at once, LASTBAK as it was; the user reads
  // where its archives went.
  EsitoBackup eseguiBackup(FinestraPrincipale& finestra);
  // "Test di connessione" against the address as typed; it comes back with
  // the "/" that the request added. `attesa` is called true before the
  // wait for the server and false after it. True when SportRick answered.
  bool provaSportRick(QString& indirizzo, const std::function<void(bool)>& attesa = {});

 private:
  Rifiuto rifiuta(const QString& testo, const char* campo);
  std::optional<Rifiuto> controllaCartella(QString& cartella);
  bool salva(const ValoriOpzioni& v, bool conFunzioni);

  Contesto c_;
};

}  // namespace brivanto
