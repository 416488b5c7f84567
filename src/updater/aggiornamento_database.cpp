/*
 * Runs the database side of an update in one transaction held by the object. aggiornaDatabase()
 * opens it and has esegui() align the structure, read the version and run the package's script;
 * conferma() must follow to commit. On a failure the transaction is dropped at once, and after a
 * success it stays open between the two calls.
 */
#include "aggiornamento_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "ambiente_dati.h"
#include "finestra_live_update.h"
#include "log_live_update.h"
#include "schema.h"
#include "script_aggiornamento.h"

namespace brivanto {

AggiornamentoDatabase::AggiornamentoDatabase(AmbienteDati& db, FinestraLiveUpdate& finestra, LogLiveUpdate& log)
    : db_(db), finestra_(finestra), log_(log) {}

// Defined here because unique_ptr needs the complete Transazione to destroy it, and the header
// only declares that class.
AggiornamentoDatabase::~AggiornamentoDatabase() = default;

EsitoSemplice AggiornamentoDatabase::aggiornaDatabase(const QString& cartella) {
  transazione_ = std::make_unique<Transazione>(db_);
  EsitoSemplice fatto =
      transazione_->attiva()
          ? esegui(cartella)
          : EsitoSemplice::fallito(QStringLiteral("Il database è occupato: non è stato possibile iniziare l'aggiornamento."));
  finestra_.mostraAvanzamento(0);
  // Destroying the unconfirmed transaction is what rolls the work back.
  if (!fatto) transazione_.reset();
  return fatto;
}

EsitoSemplice AggiornamentoDatabase::esegui(const QString& cartella) {
  finestra_.mostraAvanzamento(0);
  if (const EsitoSemplice allineata = allineaStruttura(db_, versioneIniziale); !allineata)
    return EsitoSemplice::fallito(QStringLiteral("Allineamento della struttura del database non riuscito: ") +
                                  allineata.motivo());
  finestra_.mostraAvanzamento(100);
  log_.annotaLOG(QStringLiteral("Struttura del database allineata"));
  const Esito<QString> versione = versioneDatabase();
  if (!versione) return EsitoSemplice::fallito(versione.motivo());
  // A package without a script is a success: the aligned structure is all it needs.
  if (!QFileInfo::exists(QDir(cartella).filePath(nomeScriptAggiornamento))) return riuscito();
  log_.annotaLOG(QStringLiteral("Script di aggiornamento dalla versione ") + *versione);
  if (const EsitoSemplice eseguito = ScriptAggiornamento(db_, cartella, finestra_, log_).esegui(*versione); !eseguito)
    return EsitoSemplice::fallito(QStringLiteral("Script di aggiornamento del database non riuscito: ") +
                                  eseguito.motivo());
  log_.annotaLOG(QStringLiteral("Script di aggiornamento eseguito"));
  return riuscito();
}

// The `num` of the first row of `ver`; a table without rows gets the row of
// the first version.
Esito<QString> AggiornamentoDatabase::versioneDatabase() {
  QSqlQuery q(db_.connessione());
  // No row and a failed query both end up below; lastError() tells them apart. An empty table has
  // no error, so the first version is inserted and returned, while a failed SELECT skips the
  // insert and gives its reason.
  if (q.exec(QStringLiteral("SELECT num FROM ver LIMIT 1")) && q.next()) return q.value(0).toString();
  const QString inserimento = QStringLiteral("INSERT INTO ver (num) VALUES (?)");
  if (!q.lastError().isValid() && brivanto::esegui(q, inserimento, {versioneIniziale})) return versioneIniziale;
  return Esito<QString>::fallito(QStringLiteral("Versione del database non letta: ") + q.lastError().text());
}

EsitoSemplice AggiornamentoDatabase::conferma() {
  // Without an open transaction this is false. The transaction is released either way, so a second
  // call reports failure.
  const bool confermata = transazione_ && transazione_->conferma();
  transazione_.reset();
  if (confermata) return riuscito();
  return EsitoSemplice::fallito(QStringLiteral("Il database non ha registrato l'aggiornamento: è rimasto com'era."));
}

}  // namespace brivanto
