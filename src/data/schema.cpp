#include "schema.h"

#include <QSqlQuery>
#include <QStringList>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "schema_tabelle.h"
#include "seme_anagrafiche.h"

namespace brivanto {

namespace {

QList<Tabella> tabelle() { return tabelleImpostazioni() + tabellePostazioni() + tabelleAnagrafiche() + tabelleRitenute(); }

}  // namespace

bool preparaSchema(AmbienteDati& ambiente, const QString& versione, QString& errore) {
  const auto esegui = [&ambiente](QSqlQuery& q, const QString& sql, const QVariantList& valori, QString& errore) {
    if (brivanto::esegui(q, sql, valori)) return true;
    errore = q.lastError().text() + QStringLiteral("\r\n") + sql;
    ambiente.controllaDanno(q.lastError());
    return false;
  };
  const QString occupato = QStringLiteral("il database è occupato da un'altra postazione");
  const dialetto::Motore motore = ambiente.motore();
  QSqlQuery q(ambiente.connessione());
  // What every schema of a server shares, in a transaction of its own: the
  // lock that lets one PC at a time set it up is held only that long, not
  // while another database's tables are created.
  if (const QStringList server = dialetto::preparazioneServer(motore); !server.isEmpty()) {
    Transazione s(ambiente);
    if (!s.attiva()) {
      errore = occupato;
      return false;
    }
    for (const QString& istruzione : server)
      if (!esegui(q, istruzione, {}, errore)) return false;
    if (!s.conferma()) {
      errore = occupato;
      return false;
    }
  }
  Transazione t(ambiente);
  if (!t.attiva()) {
    errore = occupato;
    return false;
  }
  const QStringList esistenti = dialetto::tabelle(ambiente.connessione());
  const bool nuovo = !esistenti.contains(QStringLiteral("ver"), Qt::CaseInsensitive);
  QStringList create;
  for (const Tabella& t : tabelle()) {
    if (esistenti.contains(t.nome, Qt::CaseInsensitive)) continue;
    const QString ddl = QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, dialetto::traduciDDL(motore, t.colonne));
    if (!esegui(q, ddl, {}, errore)) return false;
    create << t.nome;
  }
  if (nuovo && !esegui(q, QStringLiteral("INSERT INTO ver (num) VALUES (?)"), {versione}, errore)) return false;
  if (nuovo && !caricaSemeAnagrafiche(ambiente.connessione(), errore)) return false;
  // The seed brings rows with their own ids: new rows must follow them.
  for (const QString& tabella : create) {
    const QString allinea = dialetto::allineaContatore(motore, tabella);
    if (tabella.compare(QLatin1String("ver"), Qt::CaseInsensitive) != 0 && !allinea.isEmpty() &&
        !esegui(q, allinea, {}, errore))
      return false;
  }
  if (!t.conferma()) {
    errore = QStringLiteral("la struttura del database non è stata salvata");
    return false;
  }
  return true;
}

}  // namespace brivanto
