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

// How many times a start tries for the write lock that another PC's start
// holds while it aligns the structure: each try waits the engine's lock
// time-out (10 seconds), so two minutes in all.
constexpr int tentativiBlocco = 12;

// What the database lacks of the program's structure, found by reading
// only, so a start whose database is in shape takes no lock.
struct Lavori {
  QStringList istruzioni;  // what creates and changes tables and indexes, in order
  QStringList create;      // the tables those statements create
  bool nuovo = false;      // no table `ver`: a database this release makes
};

// The statements of an index that the database does not have as the schema
// has it: a missing index is made, one whose uniqueness differs built
// again (a unique index never stays plain, nor the other way round), one
// the schema dropped goes.
QStringList lavoriIndice(const QSqlDatabase& db, const QString& istruzione) {
  static const QRegularExpression nome(QStringLiteral("\\bINDEX\\s+IF\\s+(NOT\\s+)?EXISTS\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = nome.match(istruzione);
  if (!m.hasMatch()) return {istruzione};
  const std::optional<QString> presente = dialetto::definizioneIndice(db, m.captured(2));
  if (m.captured(1).isEmpty()) return presente ? QStringList{istruzione} : QStringList{};
  if (!presente) return {istruzione};
  const auto unico = [](const QString& sql) { return sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive); };
  if (unico(*presente) == unico(istruzione)) return {};
  return {QStringLiteral("DROP INDEX ") + m.captured(2), istruzione};
}

Lavori lavoriStruttura(AmbienteDati& ambiente) {
  const dialetto::Motore motore = ambiente.motore();
  const QSqlDatabase db = ambiente.connessione();
  const QStringList esistenti = dialetto::tabelle(db);
  Lavori lavori;
  lavori.nuovo = !esistenti.contains(QStringLiteral("ver"), Qt::CaseInsensitive);
  for (const Tabella& t : tabelle()) {
    if (esistenti.contains(t.nome, Qt::CaseInsensitive)) {
      for (const QString& colonna : colonneMancanti(db, t))
        lavori.istruzioni << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.nome, dialetto::traduciDDL(motore, colonna));
    } else {
      lavori.istruzioni << QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, dialetto::traduciDDL(motore, t.colonne));
      lavori.create << t.nome;
    }
    for (const QString& indice : t.indici) lavori.istruzioni << lavoriIndice(db, indice);
  }
  return lavori;
}

// True when the server is set up, every table, column and index is there
// as the schema has it and the fixed rows are stored: nothing for a start
// to write. Read without any lock.
Esito<bool> strutturaCorrente(AmbienteDati& ambiente) {
  QSqlQuery q(ambiente.connessione());
  if (const QString server = dialetto::serverPreparato(ambiente.motore()); !server.isEmpty()) {
    if (!esegui(q, server, {}) || !q.next()) return Esito<bool>::fallito(q.lastError().text());
    if (!q.value(0).toBool()) return false;
  }
  if (!lavoriStruttura(ambiente).istruzioni.isEmpty()) return false;
  const Esito<int> mancanti = righeFisseMancanti(ambiente.connessione());
  if (!mancanti) return Esito<bool>::fallito(mancanti.motivo());
  return *mancanti == 0;
}

// The server's setting up under the lock, unless it is done: false when
// another PC held the lock past the engine's wait.
Esito<bool> serverSottoBlocco(AmbienteDati& ambiente) {
  const QString preparato = dialetto::serverPreparato(ambiente.motore());
  if (preparato.isEmpty()) return true;
  QSqlQuery q(ambiente.connessione());
  if (esegui(q, preparato, {}) && q.next() && q.value(0).toBool()) return true;
  // The lock is held only as long as this transaction (as long as the
  // caller's, when it holds one open), not while a database's tables are
  // created.
  Transazione s(ambiente);
  if (!s.attiva()) return false;
  for (const QString& istruzione : dialetto::preparazioneServer(ambiente.motore()))
    if (!esegui(q, istruzione, {})) return Esito<bool>::fallito(rifiutata(ambiente, q, istruzione).motivo());
  return s.conferma();
}

// The seed brings rows with their own ids, and so may a database made by an
// older release or restored from an archive: new rows must follow them. Only
// a counter behind the stored ids moves, so no lock is needed.
EsitoSemplice contatoriSchema(AmbienteDati& ambiente) {
  const QString allinea = dialetto::allineaContatore(ambiente.motore());
  QSqlQuery q(ambiente.connessione());
  if (!allinea.isEmpty() && !esegui(q, allinea, {})) return rifiutata(ambiente, q, allinea);
  return riuscito();
}

EsitoSemplice allineaTabelle(AmbienteDati& ambiente, const QString& versione) {
  QSqlQuery q(ambiente.connessione());
  const Lavori lavori = lavoriStruttura(ambiente);
  for (const QString& istruzione : lavori.istruzioni)
    if (!esegui(q, istruzione, {})) return rifiutata(ambiente, q, istruzione);
  const QString versioneSql = QStringLiteral("INSERT INTO ver (num) VALUES (?)");
  if (lavori.nuovo && !esegui(q, versioneSql, {versione})) return rifiutata(ambiente, q, versioneSql);
  // A new database is in the current shape: no upgrade step is due on it.
  const QString contatoreSql = QStringLiteral("INSERT INTO setup (chiave, valore) VALUES ('OPZ_GENFIX', ?)");
  if (lavori.nuovo && !esegui(q, contatoreSql, {QString::number(ultimoPassoGenerale)}))
    return rifiutata(ambiente, q, contatoreSql);
  if (lavori.nuovo)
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
  if (lavori.create.contains(QStringLiteral("modelliReport")))
    if (auto modelli = caricaModelliReport(ambiente.connessione()); !modelli) return modelli;
  if (lavori.create.contains(QStringLiteral("campiReport")))
    if (auto campi = caricaCampiReport(ambiente.connessione()); !campi) return campi;
  return contatoriSchema(ambiente);
}

// The alignment under the write lock, which the structure read again there
// tells whether another PC did it meanwhile; false when another PC held the
// lock past the engine's wait.
Esito<bool> allineaSottoBlocco(AmbienteDati& ambiente, const QString& versione) {
  if (const Esito<bool> server = serverSottoBlocco(ambiente); !server || !*server) return server;
  Transazione t(ambiente);
  if (!t.attiva()) return false;
  if (const EsitoSemplice fatto = allineaTabelle(ambiente, versione); !fatto) return Esito<bool>::fallito(fatto.motivo());
  if (!t.conferma()) return Esito<bool>::fallito(QStringLiteral("la struttura del database non è stata salvata"));
  return true;
}

}  // namespace

bool allineaContatori(AmbienteDati& ambiente) {
  const QString allinea = dialetto::allineaContatore(ambiente.motore());
  return allinea.isEmpty() || ambiente.strSQL3.esegui(allinea);
}

EsitoSemplice preparaServer(AmbienteDati& ambiente) {
  const Esito<bool> fatto = serverSottoBlocco(ambiente);
  if (!fatto) return EsitoSemplice::fallito(fatto.motivo());
  return *fatto ? riuscito() : databaseOccupato();
}

EsitoSemplice preparaSchema(AmbienteDati& ambiente, const QString& versione) {
  for (int tentativo = 1;; ++tentativo) {
    const Esito<bool> corrente = strutturaCorrente(ambiente);
    if (!corrente) return EsitoSemplice::fallito(corrente.motivo());
    if (*corrente) return contatoriSchema(ambiente);
    const Esito<bool> fatto = allineaSottoBlocco(ambiente, versione);
    if (!fatto) return EsitoSemplice::fallito(fatto.motivo());
    if (*fatto) return riuscito();
    // Another PC is at work on the structure: once it is done, the
    // structure read again is in shape, or the lock is free.
    if (tentativo == tentativiBlocco || ambiente.danneggiato()) return databaseOccupato();
  }
}

EsitoSemplice allineaStruttura(AmbienteDati& ambiente, const QString& versione) {
  if (const EsitoSemplice fatto = preparaServer(ambiente); !fatto) return fatto;
  return allineaTabelle(ambiente, versione);
}

}  // namespace brivanto
