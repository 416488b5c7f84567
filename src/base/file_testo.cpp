#include "file_testo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

// A process of that number runs on this PC (one we may not signal runs too).
bool processoAttivo(qint64 numero) {
  if (numero <= 0 || numero > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(pid_t(numero), 0) == 0 || errno == EPERM;
}

}  // namespace

void rimuoviProvvisoriAbbandonati(const QString& percorso) {
  // A file is written in moments: one untouched for this long has no writer.
  constexpr qint64 secondiAbbandono = 600;
  const QFileInfo finale(percorso);
  const QDir cartella = finale.absoluteDir();
  // FileTesto's "<name>.XXXXXX"; FileInSostituzione's "<name>.<process>.nuovo"
  // and the "<that>.XXXXXX" a zip archive being written there leaves.
  static const QString forme = QStringLiteral("(\\.[A-Za-z0-9]{6}|\\.([0-9]{1,10})\\.nuovo(\\.[A-Za-z0-9]{6})?)");
  const QRegularExpression nome(
      QRegularExpression::anchoredPattern(QRegularExpression::escape(finale.fileName()) + forme));
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-secondiAbbandono);
  // Names are matched here, not by the folder's wildcards, which "[" in a
  // name would change.
  for (QDirIterator i(cartella.path(), QDir::Files | QDir::Hidden | QDir::System); i.hasNext();) {
    i.next();
    const QRegularExpressionMatch m = nome.match(i.fileName());
    if (!m.hasMatch()) continue;
    const QFileInfo f = i.fileInfo();
    // One named after a process that still runs here may still be written.
    if (f.lastModified().toUTC() < limite && !processoAttivo(m.captured(2).toLongLong()))
      QFile::remove(f.absoluteFilePath());
  }
}

FileInSostituzione::FileInSostituzione(const QString& percorso)
    : percorso_(percorso),
      provvisorio_(percorso + QStringLiteral(".%1.nuovo").arg(QCoreApplication::applicationPid())) {
  rimuoviProvvisoriAbbandonati(percorso);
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
