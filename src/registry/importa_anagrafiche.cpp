#include "importa_anagrafiche.h"

#include <QByteArrayView>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "ambiente_dati.h"
#include "cp1252.h"
#include "esito.h"
#include "estratto_testo.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "schema.h"
#include "sessione.h"

namespace brivanto {

namespace {

// The largest script read: a club's master data, a few hundred thousand
// lines, take far less; a file beyond it is refused before anything runs.
constexpr qint64 byteMassimiScript = 32 * 1024 * 1024;

const QString testoAnnullata = QStringLiteral("Importazione annullata: la riga %1 ");

// Blank lines and comments run nothing.
bool daEseguire(const QString& riga) {
  const QString t = riga.trimmed();
  return !t.isEmpty() && !t.startsWith(QLatin1String("--"));
}

// The lines of the file as bytes, at any line end: CR LF (Windows), LF or
// a lone CR (the editors of old Macs).
QList<QByteArrayView> righeGrezze(QByteArrayView testo) {
  QList<QByteArrayView> righe;
  qsizetype inizio = 0;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\n' && testo[i] != '\r') continue;
    righe << testo.sliced(inizio, i - inizio);
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    inizio = i + 1;
  }
  righe << testo.sliced(inizio);
  return righe;
}

bool soloAscii(QByteArrayView riga) {
  return std::none_of(riga.begin(), riga.end(), [](char c) { return uchar(c) >= 0x80; });
}

// A NUL is a byte no text has: no editor writes one in UTF-8 or
// Windows-1252, and the database would stop reading the line there.
bool conNul(QByteArrayView riga) { return std::find(riga.begin(), riga.end(), '\0') != riga.end(); }

const QString nonTesto = QStringLiteral("il file non è un testo in UTF-8 o in Windows-1252");
const QString salvaInUtf8 =
    QStringLiteral("nulla dello script è stato registrato. Salvare il file come testo in UTF-8 e importarlo di nuovo.");

// A file that is no text the import reads: UTF-16 (the "Unicode" of
// Windows' Notepad, a NUL beside every letter of the SQL), or a line with a
// NUL; none when it is one.
std::optional<QString> nonUnTesto(QByteArrayView contenuto, const QList<QByteArrayView>& righe) {
  if ((contenuto.startsWith("\xFF\xFE") || contenuto.startsWith("\xFE\xFF")) && conNul(contenuto))
    return QStringLiteral("Importazione annullata: ") + nonTesto +
           QStringLiteral(" ma in UTF-16 (\"Unicode\" nel Blocco note di Windows): ") + salvaInUtf8;
  for (qsizetype i = 0; i < righe.size(); ++i)
    if (conNul(righe[i]))
      return testoAnnullata.arg(i + 1) + QStringLiteral("contiene un byte nullo, che nessun testo contiene: ") +
             nonTesto + QStringLiteral(", e ") + salvaInUtf8;
  return std::nullopt;
}

// The script's lines as text: in UTF-8 (its byte-order mark left out), or
// in Windows-1252 when the file is not UTF-8, as a Windows editor saves
// it. A file whose accented letters are UTF-8 on some lines and not on
// others reads right neither way: refused, naming its first line that is
// not UTF-8.
Esito<QStringList> righeScript(QByteArrayView contenuto) {
  const QList<QByteArrayView> grezze = righeGrezze(contenuto);
  if (const std::optional<QString> motivo = nonUnTesto(contenuto, grezze)) return Esito<QStringList>::fallito(*motivo);
  qsizetype primaNonUtf8 = -1;
  bool accentiUtf8 = false;
  for (qsizetype i = 0; i < grezze.size(); ++i) {
    if (soloAscii(grezze[i])) continue;
    if (grezze[i].isValidUtf8())
      accentiUtf8 = true;
    else if (primaNonUtf8 < 0)
      primaNonUtf8 = i;
  }
  if (primaNonUtf8 >= 0 && accentiUtf8)
    return Esito<QStringList>::fallito(
        testoAnnullata.arg(primaNonUtf8 + 1) +
        QStringLiteral("non è scritta in UTF-8 come le altre righe con lettere accentate, e i nomi non si "
                       "leggerebbero giusti: nulla dello script è stato registrato. Salvare il file tutto in UTF-8 "
                       "e importarlo di nuovo."));
  QStringList righe;
  righe.reserve(grezze.size());
  for (const QByteArrayView riga : grezze) righe << (primaNonUtf8 < 0 ? QString::fromUtf8(riga) : daCp1252(riga));
  if (righe.first().startsWith(QChar(0xFEFF))) righe.first().remove(0, 1);
  return righe;
}

// What the database says of a line: the engine's words, or the driver's
// where the engine has none (of a line of two statements, which the
// driver refuses, SQLite says "not an error").
QString paroleDelDatabase(const QSqlError& errore) {
  const QString motore = errore.databaseText().trimmed();
  const bool senza = motore.isEmpty() || motore == QLatin1String("not an error");
  return estrattoTesto(senza ? errore.driverText() : motore, 0, 2 * caratteriEstratto);
}

}  // namespace

std::optional<int> importaAnagrafiche(const Contesto& c, const QString& percorso) {
  const QString file = percorso.trimmed();
  if (!QFile::exists(file)) {
    c.interazione.messaggio(QStringLiteral("File non trovato! Verificare che non sia stato eliminato."), titoloAttenzione,
                            Icona::errore);
    return std::nullopt;
  }
  if (!file.endsWith(QLatin1String("sql"), Qt::CaseInsensitive)) {
    c.interazione.messaggio(QStringLiteral("Il file indicato non è uno script SQL (.sql): non è stato importato nulla."),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    c.interazione.messaggio(QStringLiteral("Impossibile leggere il file %1: %2").arg(file, f.errorString()),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  const QByteArray contenuto = f.read(byteMassimiScript + 1);
  if (contenuto.size() > byteMassimiScript) {
    c.interazione.messaggio(QStringLiteral("Il file %1 è troppo grande per uno script di anagrafiche: supera i %2 MB. "
                                           "Dividerlo in più file e importarli uno alla volta.")
                                .arg(file)
                                .arg(byteMassimiScript / (1024 * 1024)),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  const Esito<QStringList> righe = righeScript(contenuto);
  if (!righe) {
    c.interazione.messaggio(righe.motivo(), titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  Transazione t(c.db);
  if (!t.attiva()) return std::nullopt;
  // A script may change the tables: no statement kept from before runs
  // on them.
  c.db.dimenticaPreparate();
  int eseguite = 0;
  for (qsizetype i = 0; i < righe->size(); ++i) {
    if (!daEseguire(righe->at(i))) continue;
    // Composed: a name whose accent arrives as a combining mark is stored
    // as the one accented letter, as if typed.
    const QString istruzione = testoComposto(righe->at(i).trimmed());
    // Run as written, nothing of the program's added to it: what the
    // database says, it says of the line.
    QSqlQuery script(c.db.connessione());
    if (script.exec(istruzione)) {
      ++eseguite;
      continue;
    }
    c.db.controllaDanno(script.lastError());
    c.db.annullaTutto();
    c.interazione.messaggio(testoAnnullata.arg(i + 1) +
                                QStringLiteral("non è stata eseguita e nulla dello script è stato registrato. Ogni "
                                               "riga deve contenere una sola istruzione SQL, completa.\r\n"
                                               "Riga %1: %2\r\nMotivo indicato dal database: %3")
                                    .arg(i + 1)
                                    .arg(estrattoTesto(istruzione, 0, 2 * caratteriEstratto),
                                         paroleDelDatabase(script.lastError())),
                            titoloAttenzione, Icona::errore);
    return std::nullopt;
  }
  // A script may insert rows with ids of their own: the ids the program
  // gives next follow them.
  if (!allineaContatori(c.db) || !t.conferma()) return std::nullopt;
  c.sessione.aggiornaLista = true;
  c.interazione.messaggio(QStringLiteral("Importazione eseguita!"), titoloProgramma, Icona::informazione);
  return eseguite;
}

}  // namespace brivanto
