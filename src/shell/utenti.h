#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "contesto_programma.h"
#include "permessi.h"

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
  bool salvaPermessi(const Utente& utente);
  // frmNewUtente: the name (not ADMIN), the confirmation, the passwords,
  // the name free among live users. The new user's id.
  std::optional<qint64> aggiungi(const QString& nome, const QString& password, const QString& ripetuta);
  bool elimina(const Utente& utente);
  // Switches login on or off after the user's Yes; with login on, the
  // administrator exists with every centre (created, with its initial
  // password told to the user, when missing). False when declined.
  bool cambiaLogin(bool attiva);
  // OPZ_DELLOG and an archive of the log at once.
  bool salvaConservazioneLog(const QString& giorni);
  // The operation log of the period as an HTML list, opened; the dates
  // as typed. Refused with a message when a date is not one.
  std::optional<QString> stampaLog(qint64 idUtente, const QString& dal, const QString& al, const QString& tipo,
                                   int sezione, const QString& testoLibero);

 private:
  Contesto c_;
};

// frmPassword: the password of the user chosen in the users dialog. The
// user in use must give his current password first.
enum class EsitoPassword { cambiata, attualeErrata, diverse, nonScritta };
EsitoPassword cambiaPassword(const Contesto& c, qint64 idUtente, const QString& nome, const QString& attuale,
                    const QString& nuova, const QString& ripetuta);

}  // namespace brivanto
