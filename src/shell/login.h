#pragma once

#include <QDateTime>
#include <QString>

#include "contesto_programma.h"
#include "elenchi.h"
#include "rifiuto.h"

namespace brivanto {

// The admission of a user at start, when login is required: the name and
// password against `utenti`, the integrity of the rights string, then the
// session's user, rights, centres, sites and export folder.
class Login {
 public:
  explicit Login(const Contesto& contesto) : c_(contesto) {}

  // The live users for the names list, the last one to log in selected.
  Elenco utenti() const;

  // Each refusal is told to the user; a wrong password is logged. After
  // five wrong passwords in a row every further one makes the next try wait
  // a few seconds, and a try while waiting is refused unread. A refusal
  // puts the focus on the password, or on the names when the user's rights
  // are damaged; none without a name or when the database failed.
  EsitoAzione<> accedi(const QString& nome, const QString& password);
  // Seconds before the next try is read; 0 when it may be made now.
  int secondiDiAttesa() const;

 private:
  Rifiuto passwordErrata(const QString& nome);
  void ammetti(const QString& nome, qint64 id, const QString& funzioni, const QString& centri,
               const QString& sedi, const QString& cartella);
  void verificaCartellaExport();

  Contesto c_;
  int falliti_ = 0;
  QDateTime attesaFinoA_;
};

// "\\server\\share//x" as "\\server\share/x": a leading "\\" of a network
// path stays, doubled separators elsewhere are halved.
QString normalizzaCartellaExport(const QString& cartella);

}  // namespace brivanto
