#include "file_in_sostituzione.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>

#include <signal.h>

#include "cartella_dati.h"
#include "postazione.h"

namespace brivanto {

namespace {

// A file is written in moments: one untouched for this long has no writer.
constexpr qint64 secondiAbbandono = 600;

// What every temporary's name holds, so that a folder's other names are
// skipped unread.
constexpr char marchio[] = ".~brivanto.";

// This computer as temporaries name it: letters, digits and "-" only, so
// that the name splits back at its points.
const QString& questoComputer() {
  static const QString nome = [] {
    QString n = nomeComputer();
    for (QChar& c : n)
      if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-') c = u'-';
    return n.isEmpty() ? QStringLiteral("pc") : n;
  }();
  return nome;
}

// A process of that number runs on this PC (one we may not signal runs too).
bool processoAttivo(qint64 numero) {
  if (numero <= 0 || numero > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(pid_t(numero), 0) == 0 || errno == EPERM;
}

// A writer killed while writing left the file named `nome`: a temporary of
// this computer whose process is gone.
bool abbandonato(const QString& nome) {
  static const QRegularExpression forma(QRegularExpression::anchoredPattern(
      QStringLiteral(".+\\.~brivanto\\.(?<computer>[A-Za-z0-9-]{1,31})\\.(?<processo>[0-9]{1,10})\\.[0-9]{1,10}"
                     "(\\.[A-Za-z0-9]{6})?")));
  const QRegularExpressionMatch m = forma.match(nome);
  return m.hasMatch() && m.capturedView(u"computer") == questoComputer() &&
         !processoAttivo(m.capturedView(u"processo").toLongLong());
}

// Removes from `cartella` the temporaries that killed writers left, once
// untouched for secondiAbbandono. Names are matched here, not by the
// folder's wildcards, which "[" in a name would change; the folder is read
// by name only, and a name without the mark is never decoded.
void spazza(const QDir& cartella) {
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-secondiAbbandono);
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(cartella.path()).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore)) {
    const std::string& voce = i->path().native();
    const std::size_t nome = voce.rfind('/') + 1;
    if (voce.find(marchio, nome) == std::string::npos) continue;
    const QString file = QFile::decodeName(voce.c_str() + nome);
    if (!abbandonato(file)) continue;
    const QFileInfo f(cartella.filePath(file));
    if (f.isFile() && f.lastModified().toUTC() < limite) QFile::remove(f.absoluteFilePath());
  }
}

// A folder of thousands of documents takes a while to read, and a run
// writes many files into it (one receipt each): it is swept once every
// secondiAbbandono.
void spazzaUnaVoltaOgniTanto(const QDir& cartella) {
  static QMutex guardia;
  static QHash<QString, QDateTime> spazzate;
  const QMutexLocker blocco(&guardia);
  const QDateTime adesso = QDateTime::currentDateTimeUtc();
  const QDateTime ultima = spazzate.value(cartella.absolutePath());
  if (ultima.isValid() && ultima.secsTo(adesso) < secondiAbbandono) return;
  spazzate.insert(cartella.absolutePath(), adesso);
  spazza(cartella);
}

// The temporary of `percorso`; each is this process's only one of its name.
QString nomeProvvisorio(const QString& percorso) {
  static std::atomic<quint32> numero{0};
  return percorso + QLatin1String(marchio) + questoComputer() + u'.' +
         QString::number(QCoreApplication::applicationPid()) + u'.' + QString::number(++numero);
}

}  // namespace

FileInSostituzione::FileInSostituzione(const QString& percorso)
    : percorso_(percorso), provvisorio_(nomeProvvisorio(percorso)) {
  spazzaUnaVoltaOgniTanto(QFileInfo(percorso).absoluteDir());
  // One a process of the same number left, on an earlier start of this PC.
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

}  // namespace brivanto
