#include "file_in_sostituzione.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cartella_dati.h"

namespace brivanto {

namespace {

// A file is written in moments: one untouched for this long has no writer.
// A lock a shared folder does not pass between computers is guarded so too.
constexpr qint64 secondiAbbandono = 600;

// What every temporary's name holds, so that a folder's other names are
// skipped unread.
constexpr char marchio[] = ".~brivanto.";
constexpr int cifreCasuali = 16;
// The longest name file systems take, in bytes, and what may follow a
// temporary's random digits: ".z" and the zip library's "." and six.
constexpr int nomeMassimo = 255;
constexpr int codaMassima = 9;

std::error_code ultimoErrore() { return {errno, std::generic_category()}; }

// Takes a lock on the whole of the open file `fd` without waiting: 0, or
// EAGAIN or EACCES when someone holds it. The lock belongs to the open file,
// not to the process, so two writers of one process see each other's; it
// goes when the file is closed or its process ends.
int blocca(int fd, short tipo) {
  struct flock blocco {};
  blocco.l_type = tipo;
  blocco.l_whence = SEEK_SET;
  int esito;
  do esito = ::fcntl(fd, F_OFD_SETLK, &blocco);
  while (esito != 0 && errno == EINTR);
  return esito == 0 ? 0 : errno;
}

// The open file `fd` is still the one named `nome`.
bool stessoFile(int fd, const QByteArray& nome) {
  struct stat aperto, nominato;
  return ::fstat(fd, &aperto) == 0 && ::lstat(nome.constData(), &nominato) == 0 && aperto.st_dev == nominato.st_dev &&
         aperto.st_ino == nominato.st_ino;
}

// Removes from `cartella` what killed writers left: the temporaries whose
// lock can be taken, and what their writers made beside them, once
// untouched for secondiAbbandono. Names are matched here, not by the
// folder's wildcards, which "[" in a name would change; the folder is read
// by name only, and a name without the mark is never decoded.
void spazza(const QDir& cartella) {
  static const QRegularExpression forma(QRegularExpression::anchoredPattern(
      QStringLiteral(".+\\.~brivanto\\.[0-9a-f]{16}(?<accanto>\\.z(\\.[A-Za-z0-9]{6})?)?")));
  const std::time_t limite = std::time(nullptr) - secondiAbbandono;
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(cartella.path()).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore)) {
    const std::string& voce = i->path().native();
    const std::size_t nome = voce.rfind('/') + 1;
    if (voce.find(marchio, nome) == std::string::npos) continue;
    const QRegularExpressionMatch m = forma.match(QFile::decodeName(voce.c_str() + nome));
    struct stat stato;
    if (!m.hasMatch() || ::lstat(voce.c_str(), &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_mtime >= limite)
      continue;
    const qsizetype accanto = m.capturedLength(u"accanto");
    const QByteArray provvisorio = QByteArray::fromStdString(voce).chopped(accanto);
    const int fd = ::open(provvisorio.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // What a writer made beside its temporary outlives it only when the
      // writer was killed.
      if (errno == ENOENT && accanto > 0) ::unlink(voce.c_str());
      continue;
    }
    if (blocca(fd, F_RDLCK) == 0 && stessoFile(fd, provvisorio)) ::unlink(voce.c_str());
    ::close(fd);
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

// A new name for the temporary of `percorso`: its final name, cut where
// long so that the temporary's name and what grows from it stay names a
// file system takes, the mark and random digits.
QString nomeProvvisorio(const QString& percorso) {
  constexpr int radiceMassima = nomeMassimo - codaMassima - cifreCasuali - int(sizeof marchio - 1);
  const QFileInfo finale(percorso);
  QString radice = finale.fileName();
  while (QFile::encodeName(radice).size() > radiceMassima) radice.chop(radice.back().isLowSurrogate() ? 2 : 1);
  return finale.dir().filePath(radice + QLatin1String(marchio) +
                               QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), cifreCasuali, 16,
                                                        QLatin1Char('0')));
}

// Documents put in place together (a print of one CU per collaborator)
// each hold their temporary open until the end: at the system's soft limit
// of open files, often 1024, the limit is raised to the hard one.
bool alzaLimiteFileAperti() {
  struct rlimit limite;
  if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur >= limite.rlim_max) return false;
  limite.rlim_cur = limite.rlim_max;
  return ::setrlimit(RLIMIT_NOFILE, &limite) == 0;
}

struct Provvisorio {
  QString nome;
  int descrittore = -1;
};

// Creates the temporary of `percorso`, a file that did not exist, and takes
// its lock; it may be read and written by whom could the old file.
Esito<Provvisorio> creaProvvisorio(const QString& percorso) {
  const auto fallito = [&percorso](const QString& perche) {
    return Esito<Provvisorio>::fallito(percorso + QStringLiteral(": ") + perche);
  };
  const QByteArray finale = QFile::encodeName(percorso);
  struct stat vecchio;
  const bool esiste = ::stat(finale.constData(), &vecchio) == 0;
  if (esiste && S_ISDIR(vecchio.st_mode)) return fallito(QStringLiteral("è una cartella"));
  if (esiste && ((vecchio.st_mode & 0222) == 0 || ::access(finale.constData(), W_OK) != 0))
    return fallito(QStringLiteral("sola lettura"));
  for (int prova = 0; prova < 8; ++prova) {
    const QString nome = nomeProvvisorio(percorso);
    const QByteArray n = QFile::encodeName(nome);
    const int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EEXIST || (errno == EMFILE && alzaLimiteFileAperti()))) continue;
    if (fd < 0) return fallito(descriviErroreFile(ultimoErrore()));
    if (esiste) ::fchmod(fd, vecchio.st_mode & 0777);
    // A file system without locks takes none from the sweep either. Taken
    // by a sweep, the file is leaving: another name is tried.
    const int bloccato = blocca(fd, F_WRLCK);
    if (bloccato != EAGAIN && bloccato != EACCES && stessoFile(fd, n)) return Provvisorio{nome, fd};
    if (bloccato == EAGAIN || bloccato == EACCES) ::unlink(n.constData());
    ::close(fd);
  }
  return fallito(QStringLiteral("non è stato possibile creare il file provvisorio"));
}

// Puts on disk what was written into `fd`. A disk that cannot sync is no
// failure; an error is, and a share reports its write-back errors only here.
EsitoSemplice sincronizza(int fd, const QString& percorso) {
  int esito;
  do esito = ::fsync(fd);
  while (esito != 0 && errno == EINTR);
  if (esito == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP) return riuscito();
  return EsitoSemplice::fallito(percorso + QStringLiteral(": non è stato possibile scriverlo sul disco (") +
                                descriviErroreFile(ultimoErrore()) + u')');
}

}  // namespace

FileInSostituzione::FileInSostituzione(const QString& percorso) : percorso_(percorso) {
  spazzaUnaVoltaOgniTanto(QFileInfo(percorso).absoluteDir());
  Esito<Provvisorio> provvisorio = creaProvvisorio(percorso);
  if (!provvisorio) {
    creato_ = EsitoSemplice::fallito(provvisorio.motivo());
    return;
  }
  provvisorio_ = scritto_ = provvisorio->nome;
  descrittore_ = provvisorio->descrittore;
}

FileInSostituzione::~FileInSostituzione() {
  if (descrittore_ < 0) return;
  if (scritto_ != provvisorio_) QFile::remove(scritto_);
  QFile::remove(provvisorio_);
  ::close(descrittore_);
}

EsitoSemplice FileInSostituzione::scrivi(QByteArrayView dati) {
  if (descrittore_ < 0) return creato_;
  for (qsizetype scritti = 0; scritti < dati.size();) {
    const ssize_t n = ::write(descrittore_, dati.data() + scritti, std::size_t(dati.size() - scritti));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      return EsitoSemplice::fallito(percorso_ + QStringLiteral(": ") +
                                    descriviErroreFile(std::error_code(n < 0 ? errno : EIO, std::generic_category())));
    scritti += n;
  }
  return riuscito();
}

const QString& FileInSostituzione::scrittoAParte() {
  if (creato_) scritto_ = provvisorio_ + QStringLiteral(".z");
  return scritto_;
}

EsitoSemplice FileInSostituzione::sostituisci() {
  if (descrittore_ < 0) return creato_;
  EsitoSemplice fatto = riuscito();
  if (scritto_ == provvisorio_) {
    fatto = sincronizza(descrittore_, percorso_);
  } else {
    // Made by another writer, it takes the temporary's permissions here.
    const int fd = ::open(QFile::encodeName(scritto_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat provvisorio;
    if (fd >= 0 && ::fstat(descrittore_, &provvisorio) == 0) ::fchmod(fd, provvisorio.st_mode & 0777);
    fatto = fd >= 0 ? sincronizza(fd, percorso_)
                    : EsitoSemplice::fallito(scritto_ + QStringLiteral(": ") + descriviErroreFile(ultimoErrore()));
    if (fd >= 0) ::close(fd);
  }
  if (fatto) fatto = sostituisciFile(scritto_, percorso_);
  if (!fatto) return fatto;
  // In place, it is no temporary any more.
  if (scritto_ != provvisorio_) QFile::remove(provvisorio_);
  ::close(std::exchange(descrittore_, -1));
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
