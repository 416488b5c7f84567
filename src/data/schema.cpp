#include "schema.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "schema_tabelle.h"
#include "seme_anagrafiche.h"
#include "seme_report.h"

namespace brivanto {

namespace {

QList<Tabella> tabelle() { return tabelleImpostazioni() + tabellePostazioni() + tabelleAnagrafiche() + tabelleRitenute() +
                                tabelleRicevute() + tabelleLibroUnico() + tabelleReport(); }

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

EsitoSemplice rifiutata(AmbienteDati& ambiente, const QSqlQuery& q, const QString& sql) {
  ambiente.controllaDanno(q.lastError());
  return EsitoSemplice::fallito(q.lastError().text() + QStringLiteral("\r\n") + sql);
}

EsitoSemplice databaseOccupato() {
  return EsitoSemplice::fallito(QStringLiteral("il database è occupato da un'altra postazione"));
}

// An index the database holds under the statement's name but with another
// uniqueness goes, so the statement builds it as the schema has it: a
// unique index never stays plain, nor the other way round.
EsitoSemplice togliIndiceDiverso(AmbienteDati& ambiente, QSqlQuery& q, const QString& istruzione) {
  static const QRegularExpression nome(QStringLiteral("\\bINDEX\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = nome.match(istruzione);
  if (!m.hasMatch()) return riuscito();
  const std::optional<QString> presente = dialetto::definizioneIndice(ambiente.connessione(), m.captured(1));
  const auto unico = [](const QString& sql) { return sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive); };
  if (!presente || unico(*presente) == unico(istruzione)) return riuscito();
  const QString togli = QStringLiteral("DROP INDEX ") + m.captured(1);
  if (!esegui(q, togli, {})) return rifiutata(ambiente, q, togli);
  return riuscito();
}

EsitoSemplice allineaTabelle(AmbienteDati& ambiente, const QString& versione) {
  const dialetto::Motore motore = ambiente.motore();
  QSqlQuery q(ambiente.connessione());
  const QStringList esistenti = dialetto::tabelle(ambiente.connessione());
  const bool nuovo = !esistenti.contains(QStringLiteral("ver"), Qt::CaseInsensitive);
  QStringList create;
  for (const Tabella& t : tabelle()) {
    if (esistenti.contains(t.nome, Qt::CaseInsensitive)) {
      for (const QString& colonna : colonneMancanti(ambiente.connessione(), t)) {
        const QString ddl =
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.nome, dialetto::traduciDDL(motore, colonna));
        if (!esegui(q, ddl, {})) return rifiutata(ambiente, q, ddl);
      }
    } else {
      const QString ddl = QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, dialetto::traduciDDL(motore, t.colonne));
      if (!esegui(q, ddl, {})) return rifiutata(ambiente, q, ddl);
      create << t.nome;
    }
    for (const QString& indice : t.indici) {
      if (const EsitoSemplice tolto = togliIndiceDiverso(ambiente, q, indice); !tolto) return tolto;
      if (!esegui(q, indice, {})) return rifiutata(ambiente, q, indice);
    }
  }
  const QString versioneSql = QStringLiteral("INSERT INTO ver (num) VALUES (?)");
  if (nuovo && !esegui(q, versioneSql, {versione})) return rifiutata(ambiente, q, versioneSql);
  // A new database is in the current shape: no upgrade step is due on it.
  const QString contatoreSql = QStringLiteral("INSERT INTO setup (chiave, valore) VALUES ('OPZ_GENFIX', ?)");
  if (nuovo && !esegui(q, contatoreSql, {QString::number(ultimoPassoGenerale)}))
    return rifiutata(ambiente, q, contatoreSql);
  if (nuovo)
    if (auto seme = caricaSemeAnagrafiche(ambiente.connessione()); !seme) return seme;
  // The built-in qualifications, on a new database and on one made before
  // they were shipped.
  const Esito<int> qualifiche = completaQualificheFisse(ambiente.connessione());
  if (!qualifiche) return EsitoSemplice::fallito(qualifiche.motivo());
  // The IRPEF rates of the shipped years, on a new database and on one made
  // before they were shipped: without them every receipt asks for them.
  if (const Esito<int> aliquote = completaAliquoteIRPEF(ambiente.connessione()); !aliquote)
    return EsitoSemplice::fallito(aliquote.motivo());
  // The built-in report models come with their table, on a new database and
  // on one made before the reports window.
  if (create.contains(QStringLiteral("modelliReport")))
    if (auto modelli = caricaModelliReport(ambiente.connessione()); !modelli) return modelli;
  if (create.contains(QStringLiteral("campiReport")))
    if (auto campi = caricaCampiReport(ambiente.connessione()); !campi) return campi;
  // The seed brings rows with their own ids, and so may a database made by
  // an older release or restored from an archive: new rows must follow them.
  const QString allinea = dialetto::allineaContatore(motore);
  if (!allinea.isEmpty() && !esegui(q, allinea, {})) return rifiutata(ambiente, q, allinea);
  return riuscito();
}

}  // namespace

bool allineaContatori(AmbienteDati& ambiente) {
  const QString allinea = dialetto::allineaContatore(ambiente.motore());
  return allinea.isEmpty() || ambiente.strSQL3.esegui(allinea);
}

EsitoSemplice preparaServer(AmbienteDati& ambiente) {
  const QStringList istruzioni = dialetto::preparazioneServer(ambiente.motore());
  if (istruzioni.isEmpty()) return riuscito();
  // The lock is held only as long as this transaction (as long as the
  // caller's, when it holds one open), not while a database's tables are
  // created.
  Transazione s(ambiente);
  if (!s.attiva()) return databaseOccupato();
  QSqlQuery q(ambiente.connessione());
  for (const QString& istruzione : istruzioni)
    if (!esegui(q, istruzione, {})) return rifiutata(ambiente, q, istruzione);
  if (!s.conferma()) return databaseOccupato();
  return riuscito();
}

EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione) {
  if (const EsitoSemplice fatto = preparaServer(ambiente); !fatto) return fatto;
  Transazione t(ambiente);
  if (!t.attiva()) return databaseOccupato();
  if (const EsitoSemplice fatto = allineaTabelle(ambiente, versione); !fatto) return fatto;
  if (!t.conferma()) return EsitoSemplice::fallito(QStringLiteral("la struttura del database non è stata salvata"));
  return riuscito();
}

EsitoSemplice allineaStruttura(AmbienteDati& ambiente, const QString& versione) {
  if (const EsitoSemplice fatto = preparaServer(ambiente); !fatto) return fatto;
  return allineaTabelle(ambiente, versione);
}

}  // namespace brivanto
