/*
 * Carries out the database steps on the kept rows of fileSEPASospesi and on the file states of
 * fileSEPA, and words what the user is told about them. A kept row belongs to one running program,
 * known by workstation, process id, process start and system boot: programmaSEPA gives these
 * values and tieniAncora looks for them. The methods of PassiFileSEPA share one query slot, so
 * what a query read is taken out before the next statement runs. ritira joins several of these
 * steps, and a failure stops it midway.
 */
#include "passi_file_sepa.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "date.h"
#include "dialetto.h"
#include "funzioni_testo.h"
#include "orologio.h"
#include "postazione.h"
#include "sessione.h"

namespace brivanto {

namespace {

// What follows "where id = ?" of a kept row that is still this program's
// own. Its values are programmaSEPA().
const QString delProgramma = QStringLiteral(" and idPostazione = ? and processo = ? and avvioProcesso = ? and "
                                            "coalesce(avvio, '') = coalesce(?, '')");

// A kept row holds the file's texts, megabytes of them, which a write of
// any of its columns writes again: a run says it is at work only once this
// much has passed since it last did, well within secondiGiroMassimi.
constexpr qint64 secondiRinnovo = 10 * 60;

}  // namespace

// The kernel makes a new id at each boot, so a process id used again after a restart is not taken
// for the same program. Empty when it cannot be read, which delProgramma treats like null.
QString avvioSistema() {
  QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(64)).trimmed() : QString();
}

// The 22nd field of /proc/<pid>/stat, after the program's name in brackets,
// which may hold blanks and brackets itself.
std::optional<qint64> inizioProcesso(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray riga = f.read(4096);
  const qsizetype nome = riga.lastIndexOf(')');
  if (nome < 0) return std::nullopt;
  // From the 3rd field on.
  const QList<QByteArray> campi = riga.mid(nome + 1).simplified().split(' ');
  bool numero = false;
  // The list starts at the 3rd field, so the 22nd is at index 19. On a shorter line value() gives
  // an empty text, the conversion fails and the result is none.
  const qint64 inizio = campi.value(22 - 3).toLongLong(&numero);
  return numero ? std::optional<qint64>(inizio) : std::nullopt;
}

// The order must be that of the placeholders in delProgramma. A start time that cannot be read is
// given as 0.
QVariantList programmaSEPA(const Contesto& c) {
  const qint64 processo = QCoreApplication::applicationPid();
  return {c.sessione.idPostazione, processo, inizioProcesso(processo).value_or(0), avvioSistema()};
}

PassiFileSEPA::PassiFileSEPA(const Contesto& c) : c_(c), q_(c.db, QStringLiteral("fileSEPA")) {}

// At 12:00 a row last renewed at 11:55 is left alone and one from 11:45 is written. A row without
// a time compares as the empty text, older than any, and is written too.
Presa PassiFileSEPA::tieniAncora(const FileSEPA& f) {
  const QDateTime ora = c_.orologio.adesso();
  if (!q_.esegui(QStringLiteral("select case when coalesce(quando, '') < ? then 1 else 0 end as vecchio from "
                                "fileSEPASospesi where id = ?") +
                     delProgramma,
                 QVariantList{valoreDataOra(ora.addSecs(-secondiRinnovo)), f.riga} + programmaSEPA(c_)))
    return Presa::fallito;
  // No row means that it is gone or carries the values of another program: either way it is no
  // longer this run's.
  if (q_.rs().fine()) return Presa::altrui;
  const bool vecchio = q_.rs().intero(QStringLiteral("vecchio")) != 0;
  q_.rs().chiudi();
  if (!vecchio) return Presa::fatto;
  return q_.esegui(QStringLiteral("update fileSEPASospesi set quando = ? where id = ?"),
                   {valoreDataOra(ora), f.riga})
             ? Presa::fatto
             : Presa::fallito;
}

bool PassiFileSEPA::cambiaStato(const QString& idMessaggio, StatoFileSEPA da, StatoFileSEPA a,
                                const QString& conclusoDa) {
  // Changes the state only if it is still `da`. When another program moved it first no row is
  // touched, and the count turns that into false.
  return q_.esegui(QStringLiteral("update fileSEPA set stato = ?, conclusoDa = ?, quando = ? where idMessaggio = ? "
                                  "and stato = ?"),
                   {int(a), conclusoDa.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(conclusoDa),
                    adesso(c_.orologio), idMessaggio, int(da)}) &&
         q_.righeModificate() == 1;
}

bool PassiFileSEPA::dimentica(const FileSEPA& f) {
  return q_.esegui(QStringLiteral("delete from fileSEPASospesi where id = ?"), {f.riga});
}

// Refuses a file in place or completed; one kept or about to be renamed can be taken back. One
// already taken back skips the change of state but still gets its marks and its kept row settled,
// so the call can be repeated. The state must change before the marks, which leave out files taken
// back. False can come after some writes were made, so it must run inside the caller's
// transaction.
bool PassiFileSEPA::ritira(const FileSEPA& f, const QString& conclusoDa) {
  const std::optional<StatoFileLetto> letto = stato(f.idMessaggio);
  return letto && letto->stato != StatoFileSEPA::inPosto && letto->stato != StatoFileSEPA::completato &&
         (letto->stato == StatoFileSEPA::ritirato ||
          cambiaStato(f.idMessaggio, letto->stato, StatoFileSEPA::ritirato, conclusoDa)) &&
         marchiDelFile(q_, f.idMessaggio) && dimentica(f);
}

std::optional<StatoFileLetto> PassiFileSEPA::stato(const QString& idMessaggio) {
  // A failed read and an unknown file both give none, so a caller cannot tell them apart.
  if (!q_.esegui(QStringLiteral("select stato, nomePC, conclusoDa from fileSEPA where idMessaggio = ?"), {idMessaggio}) ||
      q_.rs().fine())
    return std::nullopt;
  const RisultatoSQL& r = q_.rs();
  StatoFileLetto s{StatoFileSEPA(r.intero(QStringLiteral("stato"))), r.testo(QStringLiteral("nomePC")).trimmed(),
                   r.testo(QStringLiteral("conclusoDa")).trimmed()};
  q_.rs().chiudi();
  return s;
}

std::optional<bool> PassiFileSEPA::invariato(const QString& idMessaggio) {
  // Counts the receipts that no longer match what the file paid: gone, deleted, replaced by
  // another, or with a different amount. Net 80 and travel 20 match a recorded 100, and a missing
  // part counts as zero. A file without rows counts none and is unchanged.
  if (!q_.esegui(QStringLiteral("select count(*) as n from bonificiFileSEPA b left join ricevute r on r.id = "
                                "b.idRicevuta where b.idMessaggio = ? and (r.id is null or r.deleted <> 0 or "
                                "b.idRicevuta <> b.idRicevutaPagata or coalesce(r.netto, 0) + "
                                "coalesce(r.totRimborsoViaggio, 0) <> b.importoRicevuta)"),
                 {idMessaggio}) ||
      q_.rs().fine())
    return std::nullopt;
  const bool fermo = q_.rs().intero(QStringLiteral("n")) == 0;
  q_.rs().chiudi();
  return fermo;
}

QString motivoDatabase(const AmbienteDati& db) {
  const QSqlError& e = db.ultimoRifiuto();
  // With no refusal recorded the message is that of a busy database.
  if (!e.isValid() || dialetto::occupato(db.motore(), e))
    return QStringLiteral("il database è occupato da un'altra postazione");
  // The engine's first line, without its level ("ERROR:  …").
  QString testo = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed().section(u'\n', 0, 0);
  static const QRegularExpression livello(QStringLiteral("^[A-Z]+:\\s*"));
  testo.remove(livello);
  return QStringLiteral("il database ha rifiutato la scrittura: ") + testo;
}

QString bonificiETotale(const FileSEPA& f) {
  static const QRegularExpression totali(
      QStringLiteral("<NbOfTxs>\\s*(\\d+)\\s*</NbOfTxs>\\s*<CtrlSum>\\s*(\\d+)\\.(\\d{2})\\s*</CtrlSum>"));
  const QRegularExpressionMatch m = totali.match(f.testoXML);
  // The amount is put back together with a comma: 1250.40 is read as "1250,40". Without a match
  // the captured parts are empty, and the test below returns an empty text.
  const std::optional<Money> somma = Money::leggi(m.captured(2) + u',' + m.captured(3));
  if (!m.hasMatch() || !somma) return {};
  const QString bonifici = m.captured(1) == QLatin1String("1") ? QStringLiteral("1 bonifico")
                                                                : m.captured(1) + QStringLiteral(" bonifici");
  return QStringLiteral("%1 per un totale di € %2").arg(bonifici, formatEuro(*somma));
}

QString contenutoFileSEPA(const FileSEPA& f, const QString& verbo) {
  const QString testo = bonificiETotale(f);
  // The line breaks are part of the text, so it can be added straight after a message, and adds
  // nothing when the totals could not be read.
  return testo.isEmpty() ? QString() : QStringLiteral("\r\n\r\nIl file ") + verbo + u' ' + testo + u'.';
}

}  // namespace brivanto
