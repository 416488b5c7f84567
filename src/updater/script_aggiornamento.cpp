/*
 * Brings a database up to date by running the sections of an update script that are newer than the
 * database's version. Each statement takes one line, and a LOAD FROM line runs another file of the
 * same folder in the same way. Both kinds of line end in eseguiIstruzione, and the first failure
 * stops the run and travels back to the caller. Nothing here commits or rolls back: what was
 * already run is left to the caller's transaction.
 */
#include "script_aggiornamento.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include "ambiente_dati.h"
#include "cp1252.h"
#include "dialetto.h"
#include "estratto_testo.h"
#include "finestra_live_update.h"
#include "log_live_update.h"

namespace brivanto {

namespace {

// Lines of up to this many characters are not run, so a short statement such as "COMMIT;" is
// passed over like a blank line.
constexpr int lunghezzaIgnorata = 10;
// A long load lets the window breathe this often.
constexpr int istruzioniPerCessione = 150;

const QString intestazioneSezione = QStringLiteral("[VER]");
const QString caricamento = QStringLiteral("LOAD FROM");

}  // namespace

// Folds the three parts into one number that sorts like the version: "3.01.000" gives 3 * 100 + 1
// + 0 = 301, "3.00.125" gives 300.125. The order holds while the second part stays below 100 and
// the third below 1000. Anything but three numeric parts gives no value.
std::optional<float> numeroVersione(const QString& versione) {
  const QStringList parti = versione.trimmed().split(u'.');
  if (parti.size() != 3) return std::nullopt;
  float numeri[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    numeri[i] = parti[i].trimmed().toFloat(&ok);
    if (!ok) return std::nullopt;
  }
  return numeri[0] * 100.0f + numeri[1] + numeri[2] / 1000.0f;
}

bool rigaIgnorata(const QString& riga) {
  return riga.size() <= lunghezzaIgnorata || riga.startsWith(u'*');
}

Esito<QString> nomeCaricamento(const QString& riga) {
  static const QRegularExpression ammesso(QStringLiteral("^SQL_[A-Z0-9_]+$"));
  // "LOAD FROM sql_comuni;" becomes "SQL_COMUNI". The pattern then keeps wildcards, dots and path
  // separators out of the name, which importaFileSQL uses as a file filter.
  const QString nome = riga.mid(caricamento.size()).toUpper().remove(u';').trimmed();
  if (ammesso.match(nome).hasMatch()) return nome;
  return Esito<QString>::fallito(
      QStringLiteral("Il file \"%1\" di LOAD FROM non è ammesso: il nome deve essere SQL_ seguito da lettere, cifre e "
                     "\"_\".")
          .arg(estrattoTesto(nome)));
}

QString etichettaCaricamento(const QString& nome) {
  // The label keeps ten characters at most: "SQL_CODICI_COMUNI" shows as "CODICICOMU".
  QString breve = nome;
  breve.remove(QStringLiteral("SQL_")).remove(u'_');
  return QStringLiteral("[ . ] Import ") + breve.left(10) + QStringLiteral("...");
}

QString testoContatore(qint64 n) {
  QString cifre = QString::number(n).rightJustified(3, u'0');
  // Working from the right keeps the positions still to come valid: 1234567 turns into 1234.567,
  // then 1.234.567. Below 1000 there is no point, only zeros in front: 5 gives "005".
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, u'.');
  return cifre;
}

ScriptAggiornamento::ScriptAggiornamento(AmbienteDati& db, QString cartella, FinestraLiveUpdate& finestra,
                                         LogLiveUpdate& log)
    : db_(db), cartella_(std::move(cartella)), finestra_(finestra), log_(log) {}

// An empty version makes every section run; one that is not empty but unreadable stops before the
// script is opened, since no section could be compared with it.
EsitoSemplice ScriptAggiornamento::esegui(const QString& versioneDatabase) {
  std::optional<float> numeroDatabase;
  if (!versioneDatabase.trimmed().isEmpty()) {
    numeroDatabase = numeroVersione(versioneDatabase);
    if (!numeroDatabase)
      return EsitoSemplice::fallito(
          QStringLiteral("La versione del database \"%1\" non è leggibile.").arg(versioneDatabase));
  }
  const Esito<QStringList> righe = leggiRighe(QDir(cartella_).filePath(nomeScriptAggiornamento));
  if (!righe) return EsitoSemplice::fallito(righe.motivo());
  bool applicata = false;
  for (qsizetype i = 0; i < righe->size(); ++i) {
    const QString riga = righe->at(i).trimmed();
    const int numero = int(i + 1);
    // Looked for anywhere in the line and before rigaIgnorata, so a header behind a "*" still
    // opens a section.
    if (const qsizetype inizio = riga.indexOf(intestazioneSezione); inizio >= 0) {
      const std::optional<float> sezione = numeroVersione(riga.mid(inizio + intestazioneSezione.size()));
      if (!sezione)
        return EsitoSemplice::fallito(QStringLiteral("%1, riga %2: intestazione di sezione non valida: %3")
                                          .arg(nomeScriptAggiornamento)
                                          .arg(numero)
                                          .arg(estrattoTesto(riga, inizio)));
      // Strictly newer: for a database at 3.00.125 the section 3.00.125 is skipped and 3.01.000
      // runs. Lines ahead of the first header belong to no section and are not run.
      applicata = !numeroDatabase || *sezione > *numeroDatabase;
      continue;
    }
    if (!applicata || rigaIgnorata(riga)) continue;
    EsitoSemplice fatto = riuscito();
    if (riga.startsWith(caricamento, Qt::CaseInsensitive)) {
      const Esito<QString> nome = nomeCaricamento(riga);
      fatto = nome ? importaFileSQL(*nome)
                   : EsitoSemplice::fallito(
                         QStringLiteral("%1, riga %2: %3").arg(nomeScriptAggiornamento).arg(numero).arg(nome.motivo()));
    } else {
      finestra_.mostraContatore({});
      fatto = eseguiIstruzione(riga, nomeScriptAggiornamento, numero);
    }
    if (!fatto) return fatto;
  }
  return riuscito();
}

EsitoSemplice ScriptAggiornamento::eseguiIstruzione(const QString& sql, const QString& file, int riga) {
  QSqlQuery q(db_.connessione());
  if (q.exec(sql)) return riuscito();
  db_.controllaDanno(q.lastError());
  // The last three texts go in through a single arg call, so a "%1" within the SQL or the error
  // text is not taken for a place to fill.
  return EsitoSemplice::fallito(QStringLiteral("%1, riga %2: istruzione non eseguita.\r\nErrore SQL n° %3: %4\r\n%5")
                                    .arg(file)
                                    .arg(riga)
                                    .arg(dialetto::numeroErrore(q.lastError()),
                                         estrattoTesto(q.lastError().text(), 0, 2 * caratteriEstratto),
                                         estrattoTesto(sql)));
}

// The file <name>.sql of the staging folder, whatever the case of its
// name; a file the package does not carry is passed over, as the script
// goes on without it.
EsitoSemplice ScriptAggiornamento::importaFileSQL(const QString& nome) {
  const QDir cartella(cartella_);
  // QDir's name filters ignore case unless told otherwise, so on a file system that tells case
  // apart two files can match; the load is then refused instead of picking one.
  const QStringList trovati = cartella.entryList({nome + QStringLiteral(".sql")}, QDir::Files);
  if (trovati.isEmpty()) {
    log_.annotaLOG(QStringLiteral("*** LOAD FROM %1 -> file non trovato").arg(estrattoTesto(nome)));
    finestra_.cedi();
    return riuscito();
  }
  if (trovati.size() > 1)
    return EsitoSemplice::fallito(
        QStringLiteral("LOAD FROM %1: il pacchetto contiene più file di quel nome (%2).").arg(nome, trovati.join(u' ')));
  const QString file = trovati.first();
  const Esito<QStringList> righe = leggiRighe(cartella.filePath(file));
  if (!righe) return EsitoSemplice::fallito(righe.motivo());
  finestra_.mostraPasso(PassoLiveUpdate::aggiornamento, {etichettaCaricamento(nome), StatoPasso::inCorso});
  finestra_.mostraContatore(testoContatore(0));
  qint64 eseguite = 0;
  for (qsizetype i = 0; i < righe->size(); ++i) {
    const QString riga = righe->at(i).trimmed();
    if (rigaIgnorata(riga)) continue;
    if (const EsitoSemplice fatto = eseguiIstruzione(riga, file, int(i + 1)); !fatto) return fatto;
    // Only statements that succeeded are counted, so the window gets its turn after the 150th, the
    // 300th and so on, however many skipped lines lie between.
    if (++eseguite % istruzioniPerCessione == 0) finestra_.cedi();
    finestra_.mostraContatore(testoContatore(eseguite));
  }
  // Removed only after a complete load. A later LOAD FROM of the same name then finds no file and
  // is passed over with a line in the log.
  QFile::remove(cartella.filePath(file));
  finestra_.cedi();
  log_.annotaLOG(QStringLiteral("Import %1: %2 istruzioni").arg(file).arg(eseguite));
  return riuscito();
}

// The lines of a file of the package, written in the Windows code page.
Esito<QStringList> ScriptAggiornamento::leggiRighe(const QString& percorso) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly))
    return Esito<QStringList>::fallito(QStringLiteral("Impossibile leggere %1: %2").arg(percorso, f.errorString()));
  // Splitting at the line feed leaves a carriage return at the end of CR LF lines; the callers'
  // trimmed() takes it off.
  return daCp1252(f.readAll()).split(u'\n');
}

}  // namespace brivanto
