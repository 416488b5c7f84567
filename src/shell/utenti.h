#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "contesto_programma.h"
#include "permessi.h"
#include "rifiuto.h"

// The program's users and what each may do: the rights string bound to the
// user's name, the centres and sites a user may work on, the login switch,
// the days of operation log kept.
namespace brivanto {

struct Utente {
  qint64 id = 0;
  QString nome;
  Diritti concessi{};
  QList<qint64> centri;  // empty: all
  QList<qint64> sedi;
  bool amministratore() const { return nome == QLatin1String("Admin"); }
};

class Utenti {
 public:
  explicit Utenti(const Contesto& contesto) : c_(contesto) {}

  std::optional<Utente> leggi(qint64 id);
  // Refused for the user in use; at least one centre and one site.
  EsitoAzione<> salvaPermessi(const Utente& utente);
  // Refused for the user in use, and on the user's No.
  EsitoAzione<> elimina(const Utente& utente);
  // Switches login on or off after the user's Yes; with login on, the
  // administrator exists with every centre (created, with its initial
  // password told to the user, when missing). False when declined.
  // The running session keeps its login and rights until the next start.
  bool cambiaLogin(bool attiva);
  // Whether the next start asks for user and password, as stored.
  bool loginAlProssimoAvvio();
  // OPZ_DELLOG and an archive of the log at once.
  bool salvaConservazioneLog(const QString& giorni);
  // The operation log of the period as an HTML list, opened: its path.
  // The dates as typed; refused, with the focus on it, when a date is not
  // one.
  EsitoAzione<QString> stampaLog(qint64 idUtente, const QString& dal, const QString& al, const QString& tipo,
                                 int sezione, const QString& testoLibero);

 private:
  Contesto c_;
};

// What the users' screens share: a line of the operation log in the users'
// section, and a refusal told to the user.
void registraOperazioneUtenti(const Contesto& c, QString descrizione, const QString& segno);
Rifiuto rifiutoUtenti(const Contesto& c, const QString& testo, const char* focus = "");

}  // namespace brivanto
