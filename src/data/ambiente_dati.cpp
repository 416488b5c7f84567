/*
 * Holds one named Qt connection to SQLite or PostgreSQL, the statements prepared on it and the
 * state of its nested write transactions. Opening sets the options of the chosen engine; closing
 * drops the queries before the connection. AmbienteDati and Transazione share a level count, a
 * failure flag and a round number: a failed statement raises the flag, conferma() then undoes its
 * level instead of committing it, and annullaTutto() ends all levels at once, which the objects
 * still alive notice from the level and the round. TransazioneLotto marks one round as a batch, so
 * that refusals inside its savepoints are kept.
 */
#include "ambiente_dati.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <stdexcept>

#include "dialetto.h"

namespace brivanto {

namespace {

// The most statements kept at once: far more than any run repeats.
constexpr std::size_t massimoPreparate = 256;

// Qt registers connections by name for the whole process, and adding a name again replaces the
// earlier connection: the counter gives dbApp-1, dbApp-2 and so on.
QString nuovoNomeConnessione() {
  static std::atomic<int> contatore{0};
  return QStringLiteral("dbApp-%1").arg(++contatore);
}

}  // namespace

AmbienteDati::AmbienteDati(Interazione& interazione, AzioniProgramma& azioni)
    : strSQL(*this, QStringLiteral("strSQL")),
      strSQL0(*this, QStringLiteral("strSQL0")),
      strSQL2(*this, QStringLiteral("strSQL2")),
      strSQL3(*this, QStringLiteral("strSQL3")),
      strSQL4(*this, QStringLiteral("strSQL4")),
      strSQLget(*this, QStringLiteral("strSQLget")),
      strSQLget2(*this, QStringLiteral("strSQLget2")),
      interazione_(interazione),
      azioni_(azioni),
      nomeConnessione_(nuovoNomeConnessione()) {}

// chiudi() must come first: it drops the queries that still use the connection, which
// removeDatabase() needs to be unused.
AmbienteDati::~AmbienteDati() {
  chiudi();
  QSqlDatabase::removeDatabase(nomeConnessione_);
}

EsitoSemplice AmbienteDati::apri(const QString& percorsoFile, bool solaLettura) {
  return apri(ConfigurazioneDatabase::sqlite(percorsoFile), solaLettura);
}

EsitoSemplice AmbienteDati::apri(const ConfigurazioneDatabase& configurazione, bool solaLettura) {
  chiudi();
  tabelleConId_.clear();
  motore_ = configurazione.motore;
  percorso_ = configurazione.descrizione();
  configurazione_ = configurazione;
  // The same connection is reused while the engine stays the same, so
  // queries made on it before a reopening keep working.
  const QString driver = dialetto::driver(motore_);
  // The false stops database() from opening the connection just to look at it. The handle is a
  // temporary that is gone before removeDatabase() runs.
  if (QSqlDatabase::contains(nomeConnessione_) &&
      QSqlDatabase::database(nomeConnessione_, false).driverName() != driver)
    QSqlDatabase::removeDatabase(nomeConnessione_);
  QSqlDatabase db = QSqlDatabase::contains(nomeConnessione_) ? QSqlDatabase::database(nomeConnessione_, false)
                                                              : QSqlDatabase::addDatabase(driver, nomeConnessione_);
  if (motore_ == dialetto::Motore::sqlite) {
    db.setDatabaseName(configurazione.fileSqlite);
    db.setConnectOptions(dialetto::opzioniConnessione(solaLettura));
  } else {
    db.setHostName(configurazione.host);
    db.setPort(configurazione.porta);
    db.setUserName(configurazione.utente);
    db.setPassword(configurazione.password);
    db.setDatabaseName(configurazione.nomeDatabase);
    QStringList opzioni;
    if (!configurazione.opzioni.isEmpty()) opzioni << configurazione.opzioni;
    QStringList parametri = configurazione.parametriServer;
    if (solaLettura) parametri << QStringLiteral("-cdefault_transaction_read_only=on");
    // The parameters share one quoted value because spaces separate them. Read-only with nothing
    // else configured gives options='-cdefault_transaction_read_only=on';connect_timeout=10.
    if (!parametri.isEmpty()) opzioni << QStringLiteral("options='") + parametri.join(u' ') + u'\'';
    opzioni << QStringLiteral("connect_timeout=10");
    db.setConnectOptions(opzioni.join(u';'));
  }
  if (!db.open()) return EsitoSemplice::fallito(db.lastError().text());
  // SQLite opens a file without reading it, so damage may first show in these statements. The
  // connection is closed before the check, so aperta() is false when the handler runs.
  if (const QSqlError e = dialetto::preparaConnessione(db); e.isValid()) {
    db.close();
    controllaDanno(e);
    return EsitoSemplice::fallito(e.text());
  }
  return riuscito();
}

void AmbienteDati::chiudi() {
  dimenticaPreparate();
  // The cast gives the list a single pointer type: strSQL3 is a SlotScrittura.
  for (QuerySlot* s : {&strSQL, &strSQL0, &strSQL2, static_cast<QuerySlot*>(&strSQL3), &strSQL4, &strSQLget, &strSQLget2})
    s->rs().chiudi();
  if (QSqlDatabase::contains(nomeConnessione_)) QSqlDatabase::database(nomeConnessione_, false).close();
  // Closing the connection has already ended its transaction. With the count at 0, a Transazione
  // still alive finds itself no longer attiva() and sends no rollback to a later connection.
  livelloTransazione_ = 0;
  transazioneFallita_ = false;
}

bool AmbienteDati::aperta() const {
  return QSqlDatabase::contains(nomeConnessione_) && QSqlDatabase::database(nomeConnessione_, false).isOpen();
}

QSqlDatabase AmbienteDati::connessione() const { return QSqlDatabase::database(nomeConnessione_, false); }

QSqlQuery AmbienteDati::nuovaQuery() const {
  QSqlQuery query(connessione());
  // Forward-only reading fetches SQLite rows one by one; PostgreSQL would
  // then lose them to the driver's own look-ups of the column names.
  query.setForwardOnly(motore_ == dialetto::Motore::sqlite);
  return query;
}

QSqlQuery* AmbienteDati::preparata(const QString& sql, QSqlError& errore) {
  if (const auto trovata = preparate_.find(sql); trovata != preparate_.end()) return trovata->second.get();
  auto query = std::make_unique<QSqlQuery>(nuovaQuery());
  if (!query->prepare(sql)) {
    errore = query->lastError();
    return nullptr;
  }
  // The 257th different text empties the whole store and begins again with itself. Pointers handed
  // out earlier die here, so a caller must not keep one across another call.
  if (preparate_.size() >= massimoPreparate) preparate_.clear();
  return preparate_.emplace(sql, std::move(query)).first->second.get();
}

qint64 AmbienteDati::ultimoID(const QString& tabella) const {
  return ultimiId_.value(tabella.toLower(), 0);
}

QString AmbienteDati::tabellaInserita(const QString& sql) {
  // Most statements are no insert: they are told apart without the
  // expression, which every statement the program runs would pay for.
  if (!QStringView(sql).trimmed().startsWith(u"insert", Qt::CaseInsensitive)) return {};
  static const QRegularExpression inserimento(
      QStringLiteral("^\\s*insert\\s+into\\s+([A-Za-z_][A-Za-z0-9_]*)"), QRegularExpression::CaseInsensitiveOption);
  const auto m = inserimento.match(sql);
  return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool AmbienteDati::idDaRestituire(const QString& tabella) {
  auto trovata = tabelleConId_.constFind(tabella);
  if (trovata == tabelleConId_.cend())
    trovata = tabelleConId_.insert(tabella, connessione().record(tabella).contains(QStringLiteral("id")));
  return *trovata;
}

// The name must already be in lower case, as tabellaInserita() returns it, because ultimoID()
// lowers the name it looks up.
void AmbienteDati::registraInserimento(const QString& tabella, qint64 id) { ultimiId_[tabella] = id; }

void AmbienteDati::segnalaFallimento(const QSqlError& errore) {
  ultimoRifiuto_ = errore;
  ++statementiFalliti_;
  if (livelloTransazione_ > 0) transazioneFallita_ = true;
}

bool AmbienteDati::controllaDanno(const QSqlError& errore) {
  if (danneggiato_) return true;
  if (!dialetto::databaseDanneggiato(motore_, errore)) return false;
  // Set before the rollback and the handler, so that an error raised by either returns at the top
  // and cannot call the handler again.
  danneggiato_ = true;
  annullaTutto();
  if (gestoreDanneggiato_) gestoreDanneggiato_();
  return true;
}

bool AmbienteDati::scriviSenzaAttesaDisco(const QString& sql, const QVariantList& valori) {
  if (inTransazione()) return strSQL3.esegui(sql, valori);
  QSqlQuery q(connessione());
  if (motore_ == dialetto::Motore::postgresql) {
    // SET LOCAL lasts until the transaction ends, so it needs one around the write. If a step
    // fails, conferma() is skipped and the destructor rolls back.
    Transazione t(*this);
    return t.attiva() && q.exec(QStringLiteral("SET LOCAL synchronous_commit TO OFF")) && strSQL3.esegui(sql, valori) &&
           t.conferma();
  }
  // SQLite sets it for the connection, outside any transaction, and it is
  // given back after: in WAL mode NORMAL does not sync the log at a commit.
  const int livello = q.exec(QStringLiteral("PRAGMA synchronous")) && q.next() ? q.value(0).toInt() : 0;
  q.finish();
  // SQLite numbers the levels 0 OFF, 1 NORMAL, 2 FULL and 3 EXTRA. Only 2 and 3 are lowered; a
  // level that could not be read counts as 0 and is left alone.
  const bool abbassato = livello > 1 && q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
  const bool scritto = strSQL3.esegui(sql, valori);
  if (abbassato) q.exec(QStringLiteral("PRAGMA synchronous = %1").arg(livello));
  return scritto;
}

void AmbienteDati::annullaTutto() {
  if (livelloTransazione_ == 0) return;
  QSqlQuery q(connessione());
  q.exec(QStringLiteral("ROLLBACK"));
  livelloTransazione_ = 0;
  transazioneFallita_ = false;
}

bool AmbienteDati::rifiutoNelLotto(const QString& testo) {
  // Level 1 is the batch itself and its records start at level 2, so a refusal at level 1 returns
  // false and is handled as outside a batch.
  if (giroLotto_ == 0 || giroLotto_ != giroTransazione_ || livelloTransazione_ < 2) return false;
  scritturaRifiutata_ = testo;
  return true;
}

Transazione::Transazione(AmbienteDati& ambiente, Attesa attesa) : ambiente_(ambiente) {
  attiva_ = inizia(attesa);
  if (!attiva_) return;
  ambiente_.scritturaRifiutata_.clear();
  livello_ = ++ambiente_.livelloTransazione_;
  if (livello_ == 1) ++ambiente_.giroTransazione_;
  giro_ = ambiente_.giroTransazione_;
  // The outer level's flag is put aside so that this level is judged only by its own statements;
  // chiudiLivello() gives it back.
  fallitaFuori_ = ambiente_.transazioneFallita_;
  ambiente_.transazioneFallita_ = false;
}

bool Transazione::inizia(Attesa attesa) {
  if (ambiente_.danneggiato_) return false;
  QSqlQuery q(ambiente_.connessione());
  if (ambiente_.livelloTransazione_ == 0) ambiente_.ultimoRifiuto_ = QSqlError();
  // The count has not risen yet, hence the + 1: the first nested level is created as t2, the name
  // puntoDiSalvataggio() builds from livello_ 2.
  if (ambiente_.livelloTransazione_ > 0)
    return q.exec(QStringLiteral("SAVEPOINT t%1").arg(ambiente_.livelloTransazione_ + 1));
  if (attesa == Attesa::nessuna) {
    QSqlDatabase db = ambiente_.connessione();
    return dialetto::iniziaScritturaSenzaAttesa(db);
  }
  const QStringList istruzioni = dialetto::inizioScrittura(ambiente_.motore_);
  if (!q.exec(istruzioni.first())) {
    ambiente_.ultimoRifiuto_ = q.lastError();
    return false;
  }
  for (qsizetype i = 1; i < istruzioni.size(); ++i) {
    if (q.exec(istruzioni[i])) continue;
    ambiente_.ultimoRifiuto_ = q.lastError();
    // The first statement has already opened the transaction, so a later failure must close it.
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return true;
}

QString Transazione::puntoDiSalvataggio() const { return QStringLiteral("t%1").arg(livello_); }

Transazione::~Transazione() {
  if (attiva()) annulla();
}

// Still open: not ended by this object, nor by a rollback of every level.
bool Transazione::attiva() const {
  // The level alone is not enough. If round 5 was rolled back and round 6 has begun, an old object
  // of level 1 would pass the level test and could commit the new transaction.
  return attiva_ && ambiente_.giroTransazione_ == giro_ && ambiente_.livelloTransazione_ >= livello_;
}

bool Transazione::conferma() {
  if (!attiva()) return false;
  if (ambiente_.livelloTransazione_ != livello_)
    throw std::logic_error("Transazione: conferma di un livello esterno mentre uno interno è aperto");
  // One failed statement is enough to undo the level, even when those after it succeeded.
  if (ambiente_.transazioneFallita_) {
    annulla();
    return false;
  }
  QSqlQuery q(ambiente_.connessione());
  const bool ok = livello_ == 1 ? q.exec(QStringLiteral("COMMIT"))
                                : q.exec(QStringLiteral("RELEASE SAVEPOINT ") + puntoDiSalvataggio());
  if (!ok) {
    ambiente_.ultimoRifiuto_ = q.lastError();
    annulla();
    return false;
  }
  chiudiLivello();
  return true;
}

void Transazione::annulla() {
  QSqlQuery q(ambiente_.connessione());
  if (livello_ == 1) {
    q.exec(QStringLiteral("ROLLBACK"));
  } else {
    // ROLLBACK TO undoes the work but leaves the savepoint in place; the RELEASE removes it.
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + puntoDiSalvataggio());
    q.exec(QStringLiteral("RELEASE SAVEPOINT ") + puntoDiSalvataggio());
  }
  chiudiLivello();
}

TransazioneLotto::TransazioneLotto(AmbienteDati& ambiente) : ambiente_(ambiente), t_(ambiente) {
  if (t_.attiva()) ambiente_.giroLotto_ = ambiente_.giroTransazione_;
}

TransazioneLotto::~TransazioneLotto() { ambiente_.giroLotto_ = 0; }

bool TransazioneLotto::conferma() {
  ambiente_.giroLotto_ = 0;
  return t_.conferma();
}

void Transazione::chiudiLivello() {
  attiva_ = false;
  ambiente_.livelloTransazione_ = livello_ - 1;
  // A failure in this level does not spread outwards: the outer level gets back the flag it had
  // before, and after level 1 the flag is clear.
  ambiente_.transazioneFallita_ = livello_ > 1 && fallitaFuori_;
}

}  // namespace brivanto
