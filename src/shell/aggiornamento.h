#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "cliente_http.h"
#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// The address of lastver.txt under an update server's base address, in the
// release folder the updater reads too (brivanto/linux/), over HTTPS: a
// plain http:// address is upgraded, unless it is a loopback IP address.
QUrl indirizzoUltimaVersione(const QString& server);

// The fields of a readable lastver.txt: a page with a body that is no HTML
// error page, blank or "page not found", whose first field begins with a
// version (M.mm.rrr). None for anything else, which counts as no server.
std::optional<QStringList> leggiUltimaVersione(const ClienteHttp::Risposta& risposta);

// The first thing of every start: when the updater's journal says an
// install stopped half way, the program folder may hold new files and old
// ones together, and Brivanto must not run from it. The user is told, and
// may start ZEMOliveUpdate at once, which puts the old installation back
// before anything else. False: the program ends here.
bool avvioConsentitoDopoAggiornamento(const QString& cartellaProgramma, Interazione& interazione,
                                      AzioniProgramma& azioni);

// The offer of a newer release: its version and the changes it brings.
QString domandaAggiornamento(const QStringList& campi);

// The update check of the start-up and the "LiveUpdate" button. Releases
// are downloaded by the updater, which checks what it downloads; the program
// starts only the updater installed beside it.
class ControlloAggiornamenti {
 public:
  ControlloAggiornamenti(Contesto contesto, const StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);

  // Asks the primary update server, then the secondary one, for the latest
  // release. Up to date: OPZ_LASTUPD becomes today. Newer: offers it;
  // declined, the version label turns red (and after 15 days without a
  // successful check the user is warned). False when the program ends to
  // let the updater work.
  bool checkNewVERSION();

  // The click of "LiveUpdate": refused while other PCs are online; after
  // the user's confirmation starts the updater and ends the program. When
  // the updater cannot be started the user is told and the program goes on
  // (true).
  bool Command7_Click();

 private:
  std::optional<QStringList> chiediUltimaVersione();
  void declinato();
  void fineAttesa();

  Contesto c_;
  const StatoFinestraPrincipale& stato_;
  FinestraPrincipale& finestra_;
};

}  // namespace brivanto
