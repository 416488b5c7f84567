#include "dialetto.h"
#include "schema_tabelle.h"

namespace brivanto {

// The program's users, the PCs running it, and the operation log.
QList<Tabella> tabellePostazioni() {
  const QString id = dialetto::colonnaId();
  const QString nocase = dialetto::senzaMaiuscole();
  return {
      {QStringLiteral("utenti"),
       id + QStringLiteral(", utente TEXT %1, pwd TEXT, funzioni TEXT, centriAUTH TEXT, sediAUTH TEXT, "
                           "opz_exportdir TEXT, deleted INTEGER NOT NULL DEFAULT 0")
                .arg(nocase)},
      // One row per PC: user_hd is unique, so a PC is never listed twice.
      {QStringLiteral("utentiOnline"),
       id + QStringLiteral(", user_hd INTEGER NOT NULL UNIQUE, nomePC TEXT, idUtente INTEGER, data_ora TEXT")},
      {QStringLiteral("logOperazioni"),
       id + QStringLiteral(", giorno TEXT, ora TEXT, sezione TEXT, tipoOperazione TEXT, descrizione TEXT, "
                           "idUtente INTEGER")},
  };
}

}  // namespace brivanto
