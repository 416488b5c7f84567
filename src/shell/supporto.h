#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "contesto_programma.h"

// The support request's direct message: an HTML mail to the help desk
// through its own mailbox (settings OPZ_HD...), with an SMS alert through
// the SMS gateway.
namespace brivanto {

struct RichiestaAssistenza {
  QString descrizione;
  QString contatto;
  QString recapito;
};

// A sports centre as the request names it (deleted ones too).
struct CentroRichiesta {
  QString nome;
  QString ragioneSociale;
  QString comune;
};

// What the request sends: the SMS alert, the mail's subject and its HTML
// body. Every text that comes from the user or the registry is escaped in
// the body; the SMS and the subject carry it as it is.
struct TestiAssistenza {
  QString sms;
  QString oggetto;
  QString corpo;
};

// `centri` newest first: the newest gives the organisation's reference.
TestiAssistenza testiAssistenza(const RichiestaAssistenza& richiesta, const QList<CentroRichiesta>& centri,
                                const QString& codiceCliente, const QString& titoloFinestra,
                                const QString& nomeComputer);

class Supporto {
 public:
  explicit Supporto(Contesto contesto) : c_(contesto) {}

  // "Controllo remoto": the user is told what follows, then the program
  // installed beside this one starts; false when it could not.
  bool assistenzaRemota();
  // "Email" and "Chat online": a new message to the help desk in the mail
  // program, its chat page in the browser.
  void scriviEmail();
  void apriChat();

  // The checks of "Invia la richiesta", then the user's go-ahead. After a
  // refusal campoDaCorreggere names the control to focus.
  bool pronta(const RichiestaAssistenza& richiesta);
  // The SMS alert (its outcome is not reported), then the mail, with
  // `attesa` called true before them and false after; the outcome is then
  // told and logged. True when the mail went out.
  bool invia(const RichiestaAssistenza& richiesta, const QString& titoloFinestra,
             const std::function<void(bool)>& attesa = {});

  QString campoDaCorreggere;

 private:
  QList<CentroRichiesta> centri();

  Contesto c_;
};

}  // namespace brivanto
