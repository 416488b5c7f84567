#include "query_slot.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "interazione.h"

namespace brivanto {

bool esegui(QSqlQuery& query, const QString& sql, const QVariantList& valori) {
  // A statement without values runs as it is: PostgreSQL prepares only
  // queries and data changes, not table definitions.
  if (valori.isEmpty()) return query.exec(sql);
  if (!query.prepare(sql)) return false;
  for (const QVariant& v : valori) query.addBindValue(dialetto::valoreLegabile(v));
  return query.exec();
}

namespace {

// A statement that may change the tables, not only their rows.
bool cambiaLeTabelle(const QString& sql) {
  static const QRegularExpression righe(QStringLiteral("^\\s*(select|with|insert|update|delete)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return !righe.match(sql).hasMatch();
}

// A statement whose columns the tables decide ("select *", "t.*"). SQLite
// prepares a kept statement again by itself when another PC changes the
// tables, but the reader would keep the old number of columns: such a
// statement is prepared anew each time.
bool colonneDalleTabelle(const QString& sql) {
  if (!sql.contains(u'*')) return false;
  static const QRegularExpression stella(QStringLiteral("(\\bselect|\\bdistinct|\\breturning|,|\\.)\\s*\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
  return stella.match(sql).hasMatch();
}

}  // namespace

QuerySlot::QuerySlot(AmbienteDati& ambiente, QString nome)
    : ambiente_(ambiente), nome_(std::move(nome)) {}

bool QuerySlot::esegui(const QString& sql, const QVariantList& valori) {
  rs_.chiudi();
  errore_ = QSqlError();
  righeModificate_ = -1;
  testo_ = sql;
  if (ambiente_.danneggiato()) {
    errore_ = QSqlError(QStringLiteral("database danneggiato"), {}, QSqlError::UnknownError);
    return false;
  }
  const QString inserita = ambiente_.tabellaInserita(sql);
  const bool ritornaId = !unaVolta_ && !inserita.isEmpty() && ambiente_.idDaRestituire(inserita);
  // The ids come back after the statement's own text, without its closing ";".
  const auto senzaChiusura = [](QString s) {
    while (!s.isEmpty() && (s.back().isSpace() || s.back() == u';')) s.chop(1);
    return s;
  };
  const QString testo = ritornaId ? senzaChiusura(sql) + QStringLiteral(" RETURNING id") : sql;
  // A statement with values and columns of its own runs on the kept one
  // for its text.
  const bool tenuta = !unaVolta_ && !valori.isEmpty() && !colonneDalleTabelle(sql);
  std::optional<QSqlQuery> diretta;
  QSqlQuery* query = nullptr;
  bool ok = false;
  if (!tenuta) {
    if (valori.isEmpty() && cambiaLeTabelle(sql)) ambiente_.dimenticaPreparate();
    query = &diretta.emplace(ambiente_.nuovaQuery());
    ok = brivanto::esegui(*query, testo, valori);
  } else if ((query = ambiente_.preparata(testo, errore_))) {
    for (int i = 0; i < valori.size(); ++i) query->bindValue(i, dialetto::valoreLegabile(valori[i]));
    ok = query->exec();
  }
  // SQLite hands the rows over one by one: a row that fails ends the
  // reading, and the statement has failed, not given fewer rows.
  if (ok && !ritornaId) {
    rs_ = RisultatoSQL::leggiTutto(*query, colonneLette_);
    colonneLette_ = rs_.colonneLette();
    ok = !query->lastError().isValid();
  }
  if (!ok) {
    rs_.chiudi();
    if (query) errore_ = query->lastError();
    if (tenuta) ambiente_.dimenticaPreparata(testo);
    ambiente_.segnalaFallimento(errore_);
    ambiente_.controllaDanno(errore_);
    return false;
  }
  righeModificate_ = query->numRowsAffected();
  // The ids come back with the rows the insert wrote, on both engines: the
  // new rows, or the row an upsert updated. The engines' own last-insert
  // look-ups differ (SQLite reports the connection's last new row, into
  // whatever table; PostgreSQL's driver asks a question that can abort the
  // transaction). Of several rows the highest id counts; none gives 0.
  if (ritornaId) {
    qint64 id = 0;
    righeModificate_ = 0;
    for (; query->next(); ++righeModificate_) id = qMax(id, query->value(0).toLongLong());
    ambiente_.registraInserimento(inserita, id);
  } else if (!inserita.isEmpty()) {
    ambiente_.registraInserimento(inserita, 0);
  }
  // The kept statement lets go of what it read (SQLite's read lock).
  query->finish();
  return true;
}

bool QuerySlot::eseguiUnaVolta(const QString& sql, const QVariantList& valori) {
  unaVolta_ = true;
  const bool fatto = esegui(sql, valori);
  unaVolta_ = false;
  return fatto;
}

bool SlotScrittura::esegui(const QString& sql, const QVariantList& valori) {
  if (QuerySlot::esegui(sql, valori)) return true;
  // A damaged database has had its own message.
  if (ambiente_.danneggiato()) return false;
  const QSqlError& e = ultimoErrore();
  const QString descrizione = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  const QString testo = QStringLiteral("Codice errore: ") + dialetto::numeroErrore(e) + QStringLiteral(" - ") + descrizione;
  const bool negato = dialetto::permessoNegato(ambiente_.motore(), e);
  if (!negato && ambiente_.rifiutoNelLotto(testo)) return false;
  // The user may take a while to read the message: the write lock is given
  // back first, or every other PC's writes would fail meanwhile.
  ambiente_.annullaTutto();
  ambiente_.interazione().messaggio(testo + QStringLiteral("\r\n") + sql, titoloProgramma, Icona::nessuna);
  if (negato) ambiente_.segnalaPermessoNegato();
  return false;
}

QString testoComando(std::initializer_list<const char*> righe) {
  QStringList l;
  for (const char* r : righe) l << QString::fromUtf8(r);
  return l.join(QStringLiteral("\r\n"));
}

ComandoFisso::ComandoFisso(AmbienteDati& ambiente, QString nome, QString testo)
    : slot_(ambiente, std::move(nome)), testo_(std::move(testo)) {}

}  // namespace brivanto
