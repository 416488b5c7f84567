#include "file_testo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <cerrno>
#include <filesystem>
#include <limits>

#include <signal.h>

#include "cartella_dati.h"
#include "cp1252.h"
#include "interazione.h"

namespace brivanto {

bool FileTesto::apri(const QString& percorso) {
  const QString estensione = QFileInfo(percorso).suffix().toLower();
  html_ = estensione == QLatin1String("html") || estensione == QLatin1String("htm") || estensione == QLatin1String("doc");
  dichiarato_ = false;
  file_.setFileName(percorso);
  return file_.open(QIODevice::WriteOnly);
}

void FileTesto::scrivi(const QString& testo) {
  const QString t = html_ && !dichiarato_ ? conDichiarazione(testo) : testo;
  if (codifica_ == Codifica::utf8)
    file_.write(t.toUtf8());
  else
    file_.write(aCp1252(t, html_ ? FuoriCodice::riferimentoHtml : FuoriCodice::interrogativo));
}

// The text with the declaration of the file's character set after the end
// of its first <html> tag, when it holds one.
QString FileTesto::conDichiarazione(const QString& testo) {
  static const QRegularExpression apertura(QStringLiteral("<html(\\s[^>]*)?>"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = apertura.match(testo);
  if (!m.hasMatch()) return testo;
  dichiarato_ = true;
  const QString charset = codifica_ == Codifica::utf8 ? QStringLiteral("utf-8") : QStringLiteral("windows-1252");
  const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset +
                       QStringLiteral("\">");
  return QString(testo).insert(m.capturedEnd(), meta);
}

void FileTesto::scriviRiga(const QString& testo) { scrivi(testo + QStringLiteral("\r\n")); }

bool FileTesto::svuota() { return file_.flush() && file_.error() == QFileDevice::NoError; }

bool FileTesto::chiudi() { return file_.commit(); }

namespace {

// A file is written in moments: one untouched for this long has no writer.
constexpr qint64 secondiAbbandono = 600;

// FileInSostituzione's temporary after the final name: ".<process>.nuovo",
// and ".<process>.nuovo.XXXXXX" that a zip archive being written under
// that name leaves.
const QString formaSostituzione = QStringLiteral("\\.(?<processo>[0-9]{1,10})\\.nuovo(\\.[A-Za-z0-9]{6})?");

// A process of that number runs on this PC (one we may not signal runs too).
bool processoAttivo(qint64 numero) {
  if (numero <= 0 || numero > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(pid_t(numero), 0) == 0 || errno == EPERM;
}

// Removes the files of `cartella` whose whole name matches `forma` and
// holds `indizio`, once untouched for secondiAbbandono, unless the process
// the name names still runs here. Names are matched here, not by the
// folder's wildcards, which "[" in a name would change; the folder is read
// by name only, and a name without the hint is never decoded.
void spazza(const QDir& cartella, const QByteArray& indizio, const QRegularExpression& forma) {
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-secondiAbbandono);
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(cartella.path()).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore)) {
    const std::string& voce = i->path().native();
    const std::size_t nome = voce.rfind('/') + 1;
    if (voce.find(indizio.constData(), nome, indizio.size()) == std::string::npos) continue;
    const QString file = QFile::decodeName(voce.c_str() + nome);
    const QRegularExpressionMatch m = forma.match(file);
    if (!m.hasMatch()) continue;
    const QFileInfo f(cartella.filePath(file));
    if (f.isFile() && f.lastModified().toUTC() < limite && !processoAttivo(m.captured(u"processo").toLongLong()))
      QFile::remove(f.absoluteFilePath());
  }
}

// FileInSostituzione's temporaries of any file of the folder that killed
// writers left. A folder of thousands of documents takes a while to read,
// and a run writes many files into it (one receipt each): it is swept once
// every secondiAbbandono.
void rimuoviSostituzioniAbbandonate(const QDir& cartella) {
  static QMutex guardia;
  static QHash<QString, QDateTime> spazzate;
  const QMutexLocker blocco(&guardia);
  const QDateTime adesso = QDateTime::currentDateTimeUtc();
  const QDateTime ultima = spazzate.value(cartella.absolutePath());
  if (ultima.isValid() && ultima.secsTo(adesso) < secondiAbbandono) return;
  spazzate.insert(cartella.absolutePath(), adesso);
  static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral(".+") + formaSostituzione));
  spazza(cartella, ".nuovo", forma);
}

}  // namespace

void rimuoviProvvisoriAbbandonati(const QString& percorso) {
  const QFileInfo finale(percorso);
  // FileTesto's "<name>.XXXXXX", or FileInSostituzione's.
  const QRegularExpression forma(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(finale.fileName()) + QStringLiteral("(\\.[A-Za-z0-9]{6}|") + formaSostituzione + u')'));
  spazza(finale.absoluteDir(), QFile::encodeName(finale.fileName()), forma);
}

FileInSostituzione::FileInSostituzione(const QString& percorso)
    : percorso_(percorso),
      provvisorio_(percorso + QStringLiteral(".%1.nuovo").arg(QCoreApplication::applicationPid())) {
  rimuoviSostituzioniAbbandonate(QFileInfo(percorso).absoluteDir());
  QFile::remove(provvisorio_);
}

FileInSostituzione::~FileInSostituzione() {
  if (!sostituito_) QFile::remove(provvisorio_);
}

EsitoSemplice FileInSostituzione::sostituisci() {
  EsitoSemplice fatto = sostituisciFile(provvisorio_, percorso_);
  sostituito_ = bool(fatto);
  return fatto;
}

EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione) {
  std::error_code errore;
  std::filesystem::rename(QFile::encodeName(origine).toStdString(), QFile::encodeName(destinazione).toStdString(),
                          errore);
  if (!errore) return riuscito();
  return EsitoSemplice::fallito(destinazione + QStringLiteral(": ") + descriviErroreFile(errore));
}

QString messaggioFileNonCreato(const QString& percorso) {
  return QStringLiteral("Non è stato possibile creare il file \r\n") + percorso.toUpper() +
         QStringLiteral(".\r\n\r\nVerificare che la cartella non sia protetta da scrittura oppure che il documento "
                        "sia già aperto da un altro programma.\r\n\r\nEffettuare le opportune verifiche e riprovare.");
}

void segnalaFileNonCreato(const QString& percorso, Interazione& interazione) {
  interazione.messaggio(messaggioFileNonCreato(percorso), titoloAttenzione, Icona::errore);
}

bool apriFile(FileTesto& file, const QString& percorso, Interazione& interazione) {
  if (file.apri(percorso)) return true;
  segnalaFileNonCreato(percorso, interazione);
  return false;
}

}  // namespace brivanto
