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
      // The per-installation fix steps: the sets of steps, each step a
      // number within its set, a kind and the kind's parameters (JSON).
      {QStringLiteral("passiFix"),
       dialetto::colonnaId() + QStringLiteral(", setFix TEXT NOT NULL, numero INTEGER NOT NULL, tipo TEXT NOT NULL, "
                                              "parametri TEXT"),
       {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS passiFix_numero ON passiFix (setFix, numero)")}},
      // Staging tables of the takeovers: collaborators, and bank details by
      // tax code. Emptied once taken over.
      {QStringLiteral("collPV"),
       dialetto::colonnaId() + QStringLiteral(", codicefiscale TEXT, cognome TEXT, nome TEXT, indirizzo TEXT, comune TEXT, "
                                              "cap TEXT, prov TEXT, cellulare TEXT, email TEXT, datanascita TEXT, "
                                              "luogonascita TEXT, notepersonali TEXT, iban TEXT, intestatarioIBAN TEXT")},
      {QStringLiteral("ibkqz"), dialetto::colonnaId() + QStringLiteral(", cf TEXT, ibn TEXT")},
  };
}

}  // namespace brivanto
