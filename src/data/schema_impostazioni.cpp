#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// The version, the settings, and the outgoing-mail profiles of the options.
QList<Tabella> tabelleImpostazioni() {
  return {
      {QStringLiteral("ver"), QStringLiteral("num TEXT NOT NULL")},
      {QStringLiteral("setup"), dialetto::colonnaId() + QStringLiteral(", chiave TEXT NOT NULL UNIQUE, valore TEXT")},
      {QStringLiteral("SMTPserver"),
       dialetto::colonnaId() +
           QStringLiteral(", descrizione TEXT, ServerSMTP TEXT, SMTPport INTEGER NOT NULL DEFAULT 25, mittente TEXT, "
                          "autenticazione INTEGER NOT NULL DEFAULT 0, utente TEXT, pwd TEXT, "
                          "SMTPssl INTEGER NOT NULL DEFAULT 0, idUtente INTEGER NOT NULL DEFAULT 0, versione TEXT, "
                          "dataINS TEXT, dataMOD TEXT, dataDEL TEXT, deleted INTEGER NOT NULL DEFAULT 0")},
  };
}

}  // namespace brivanto
