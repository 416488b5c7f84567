#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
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

// The fields of lastver.txt from the primary update server, else from the
// secondary one once `pausa` has let the seconds it is given pass (false:
// the check stops there); none when neither gave a readable reply.
std::optional<QStringList> chiediUltimaVersione(ClienteHttp& http, const QString& primario, const QString& secondario,
                                                const std::function<bool(int)>& pausa);

// What the update check of the start-up found, and the "LiveUpdate" button.
// Releases are downloaded by the updater, which checks what it downloads;
// the program starts only the updater installed beside it.
class ControlloAggiornamenti {
 public:
  ControlloAggiornamenti(Contesto contesto, const StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);

  // The servers' answer (none: no server answered, which is told to no
  // one). Up to date: OPZ_LASTUPD becomes today. Newer: offers it;
  // declined, the version label turns red (and after 15 days without a
  // successful check the user is warned). False when the program ends to
  // let the updater work.
  bool esitoControllo(const std::optional<QStringList>& campi);

  // The click of "LiveUpdate": refused while other PCs are online; after
  // the user's confirmation starts the updater and ends the program. When
  // the updater cannot be started the user is told and the program goes on
  // (true).
  bool Command7_Click();

 private:
  void declinato();

  Contesto c_;
  const StatoFinestraPrincipale& stato_;
  FinestraPrincipale& finestra_;
};

}  // namespace brivanto
