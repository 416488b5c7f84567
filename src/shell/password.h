#pragma once

#include <QString>

#include "contesto_programma.h"
#include "rifiuto.h"

// "Password": the new password of the user chosen in the users dialog. The
// user in use must give his current password first.
namespace brivanto {

class CambioPassword {
 public:
  CambioPassword(const Contesto& contesto, qint64 idUtente, QString nome)
      : c_(contesto), idUtente_(idUtente), nome_(std::move(nome)) {}

  // Only the user in use is asked for his current password.
  bool attualeRichiesta() const;
  // The current password (when asked), the new one typed twice alike; then
  // the write, its log line and the message. A refusal names the field to
  // correct; none when the write failed.
  EsitoAzione<> salva(const QString& attuale, const QString& nuova, const QString& ripetuta);

 private:
  Contesto c_;
  qint64 idUtente_;
  QString nome_;
};

}  // namespace brivanto
