#include "schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "schema_tabelle.h"
#include "seme_anagrafiche.h"

namespace brivanto {

namespace {

QList<Tabella> tabelle() { return tabelleImpostazioni() + tabellePostazioni() + tabelleAnagrafiche() + tabelleRitenute() +
                                tabelleRicevute(); }

// The columns of a table's definition that its stored table lacks: a
// database made by an earlier version gets the columns added since.
QStringList colonneMancanti(const QSqlDatabase& db, const Tabella& t) {
  const QSqlRecord presenti = db.record(t.nome.toLower());
  QStringList mancanti;
  for (const QString& definizione : t.colonne.split(u',')) {
    const QString nome = definizione.trimmed().section(u' ', 0, 0);
    if (!nome.isEmpty() && presenti.indexOf(nome) < 0) mancanti << definizione.trimmed();
  }
  return mancanti;
}

}  // namespace

EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione) {
  const auto rifiutata = [&ambiente](const QSqlQuery& q, const QString& sql) {
    ambiente.controllaDanno(q.lastError());
    return EsitoSemplice::fallito(q.lastError().text() + QStringLiteral("\r\n") + sql);
  };
  const EsitoSemplice occupato = EsitoSemplice::fallito(QStringLiteral("il database è occupato da un'altra postazione"));
  const dialetto::Motore motore = ambiente.motore();
  QSqlQuery q(ambiente.connessione());
  // What every schema of a server shares, in a transaction of its own: the
  // lock that lets one PC at a time set it up is held only that long, not
  // while another database's tables are created.
  if (const QStringList server = dialetto::preparazioneServer(motore); !server.isEmpty()) {
    Transazione s(ambiente);
    if (!s.attiva()) return occupato;
    for (const QString& istruzione : server)
      if (!esegui(q, istruzione, {})) return rifiutata(q, istruzione);
    if (!s.conferma()) return occupato;
  }
  Transazione t(ambiente);
  if (!t.attiva()) return occupato;
  const QStringList esistenti = dialetto::tabelle(ambiente.connessione());
  const bool nuovo = !esistenti.contains(QStringLiteral("ver"), Qt::CaseInsensitive);
  QStringList create;
  for (const Tabella& t : tabelle()) {
    if (esistenti.contains(t.nome, Qt::CaseInsensitive)) {
      for (const QString& colonna : colonneMancanti(ambiente.connessione(), t)) {
        const QString ddl =
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.nome, dialetto::traduciDDL(motore, colonna));
        if (!esegui(q, ddl, {})) return rifiutata(q, ddl);
      }
    } else {
      const QString ddl = QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, dialetto::traduciDDL(motore, t.colonne));
      if (!esegui(q, ddl, {})) return rifiutata(q, ddl);
      create << t.nome;
    }
    for (const QString& indice : t.indici)
      if (!esegui(q, indice, {})) return rifiutata(q, indice);
  }
  const QString versioneSql = QStringLiteral("INSERT INTO ver (num) VALUES (?)");
  if (nuovo && !esegui(q, versioneSql, {versione})) return rifiutata(q, versioneSql);
  // A new database is in the current shape: no upgrade step is due on it.
  const QString contatoreSql = QStringLiteral("INSERT INTO setup (chiave, valore) VALUES ('OPZ_GENFIX', ?)");
  if (nuovo && !esegui(q, contatoreSql, {QString::number(ultimoPassoGenerale)})) return rifiutata(q, contatoreSql);
  if (nuovo)
    if (auto seme = caricaSemeAnagrafiche(ambiente.connessione()); !seme) return seme;
  // The built-in qualifications, on a new database and on one made before
  // they were shipped.
  const Esito<int> qualifiche = completaQualificheFisse(ambiente.connessione());
  if (!qualifiche) return EsitoSemplice::fallito(qualifiche.motivo());
  const QString tabellaQualifiche = QStringLiteral("qualifiche");
  if (*qualifiche > 0 && !create.contains(tabellaQualifiche, Qt::CaseInsensitive)) create << tabellaQualifiche;
  // The seed brings rows with their own ids: new rows must follow them.
  for (const QString& tabella : create) {
    const QString allinea = dialetto::allineaContatore(motore, tabella);
    if (tabella.compare(QLatin1String("ver"), Qt::CaseInsensitive) != 0 && !allinea.isEmpty() &&
        !esegui(q, allinea, {}))
      return rifiutata(q, allinea);
  }
  if (!t.conferma()) return EsitoSemplice::fallito(QStringLiteral("la struttura del database non è stata salvata"));
  return riuscito();
}

}  // namespace brivanto
