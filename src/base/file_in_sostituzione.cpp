#include "file_in_sostituzione.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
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
// What the lock of a set of temporaries is named before the mark and the
// set's digits, in each folder of the set: the name of no document.
constexpr char bloccoDelGruppo[] = "documenti in scrittura";
// What the mark of kept temporaries (conservaProvvisori) is named before the
// mark and their digits: the name of no document either.
constexpr char conservati[] = "documenti da completare";
// The longest name file systems take, in bytes, and what followed a
// temporary's random digits when the zip library of earlier releases wrote
// beside it: ".z" and the library's "." and six, which the sweep still
// removes.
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

// What the names of the temporaries of `percorso` begin with: its final
// name, cut where long so that the temporary's name and what grows from it
// stay names a file system takes, and the mark.
QString inizioProvvisorio(const QString& percorso) {
  constexpr int radiceMassima = nomeMassimo - codaMassima - cifreCasuali - int(sizeof marchio - 1);
  static_assert(radiceMassima == nomeInteroNelProvvisorio);
  QString radice = QFileInfo(percorso).fileName();
  while (QFile::encodeName(radice).size() > radiceMassima) radice.chop(radice.back().isLowSurrogate() ? 2 : 1);
  return radice + QLatin1String(marchio);
}

// Sixteen random digits, for a temporary or a set.
QString nuoveCifre() {
  return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), cifreCasuali, 16, QLatin1Char('0'));
}

// Whether `testo` is the digits of a temporary's name, and nothing else.
bool sonoCifre(QStringView testo) {
  static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{16}")));
  return forma.match(testo).hasMatch();
}

// The name of the temporary of `percorso` ending with `cifre`: what they
// begin with and the digits.
QString nomeProvvisorio(const QString& percorso, const QString& cifre) {
  return QFileInfo(percorso).dir().filePath(inizioProvvisorio(percorso) + cifre);
}

// A file untouched since this time has no writer at work: secondiAbbandono
// before now, now being the earlier of this computer's clock and the
// folder's, which gave its time to `nostro`, a file of ours just created or
// written there. On a shared folder the file server gives every computer's
// files their times, and a folder that passes no lock between computers
// leaves only those times to guard a writer at work: a computer whose clock
// runs ahead of the server's so takes no file for older than it is.
std::time_t limiteAbbandono(const QByteArray& nostro) {
  std::time_t adesso = std::time(nullptr);
  struct stat stato;
  if (::lstat(nostro.constData(), &stato) == 0) adesso = std::min(adesso, stato.st_mtime);
  return adesso - secondiAbbandono;
}

// Whether someone holds the lock of the file `nome`, a writer at work. One
// that cannot be opened counts as held, one that is not there as free.
bool bloccato(const QByteArray& nome) {
  const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno != ENOENT;
  const bool libero = blocca(fd, F_RDLCK) == 0 && stessoFile(fd, nome);
  ::close(fd);
  return !libero;
}

// Whether the temporary `nome` was left by a writer that is no more: its
// lock is free, and so is that of its set when it has one, and it is
// untouched for secondiAbbandono (a shared folder may not pass a lock
// between computers). Its name is checked by the caller.
bool abbandonato(const QByteArray& nome, std::time_t limite) {
  struct stat stato;
  if (::lstat(nome.constData(), &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_mtime >= limite) return false;
  const qsizetype cartella = nome.lastIndexOf('/') + 1;
  return !bloccato(nome) &&
         !bloccato(nome.left(cartella) + bloccoDelGruppo + marchio + nome.right(cifreCasuali));
}

// The mark that keeps the temporaries of `cifre` in the folder `cartella`
// (its path, "/" at its end) from the sweep.
QByteArray marchioConservati(const QByteArray& cartella, QStringView cifre) {
  return cartella + conservati + marchio + cifre.toLatin1();
}

// Whether the temporary `provvisorio` is kept from the sweep by a writer that
// finishes it itself.
bool conservato(const QByteArray& provvisorio) {
  const qsizetype cartella = provvisorio.lastIndexOf('/') + 1;
  const QString cifre = QString::fromLatin1(provvisorio.right(cifreCasuali));
  return ::access(marchioConservati(provvisorio.left(cartella), cifre).constData(), F_OK) == 0;
}

// Removes from `cartella` what killed writers left: the temporaries whose
// lock can be taken, and what their writers made beside them (the zip
// backups of earlier releases), once untouched since `limite`; never those
// a writer keeps (conservaProvvisori), and their mark only once none of
// them is left. Names are matched here, not by the folder's wildcards,
// which "[" in a name would change; the folder is read by name only, and a
// name without the mark is never decoded.
void spazza(const QDir& cartella, std::time_t limite) {
  static const QRegularExpression forma(QRegularExpression::anchoredPattern(
      QStringLiteral(".+\\.~brivanto\\.(?<cifre>[0-9a-f]{16})(?<accanto>\\.z(\\.[A-Za-z0-9]{6})?)?")));
  static const QString inizioMarchio = QLatin1String(conservati) + QLatin1String(marchio);
  struct Voce {
    std::string percorso;
    QString cifre;
    qsizetype accanto;
    bool marchio;
  };
  // The names of that shape first (a folder of thousands of documents holds
  // few), so that the marks among them are known before anything goes.
  std::vector<Voce> voci;
  QSet<QString> conservate, presenti;
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(cartella.path()).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore)) {
    const std::string& voce = i->path().native();
    const std::size_t nome = voce.rfind('/') + 1;
    if (voce.find(marchio, nome) == std::string::npos) continue;
    const QString decodificato = QFile::decodeName(voce.c_str() + nome);
    const QRegularExpressionMatch m = forma.match(decodificato);
    if (!m.hasMatch()) continue;
    const bool unMarchio =
        decodificato.size() == inizioMarchio.size() + cifreCasuali && decodificato.startsWith(inizioMarchio);
    (unMarchio ? conservate : presenti).insert(m.captured(u"cifre"));
    voci.push_back({voce, m.captured(u"cifre"), m.capturedLength(u"accanto"), unMarchio});
  }
  for (const Voce& v : voci) {
    struct stat stato;
    if (::lstat(v.percorso.c_str(), &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_mtime >= limite) continue;
    if (v.marchio) {
      // A mark whose temporaries are gone keeps nothing.
      if (!presenti.contains(v.cifre)) ::unlink(v.percorso.c_str());
      continue;
    }
    if (conservate.contains(v.cifre)) continue;
    const QByteArray provvisorio = QByteArray::fromStdString(v.percorso).chopped(v.accanto);
    // What a writer made beside its temporary outlives it only when the
    // writer was killed.
    if (v.accanto > 0 && ::access(provvisorio.constData(), F_OK) != 0 && errno == ENOENT)
      ::unlink(v.percorso.c_str());
    else if (abbandonato(provvisorio, limite))
      ::unlink(v.percorso.c_str());
  }
}

// A folder of thousands of documents takes a while to read, and a run
// writes many files into it (one receipt each): it is swept once every
// secondiAbbandono, by a writer whose temporary, `nostro`, is there.
void spazzaUnaVoltaOgniTanto(const QDir& cartella, const QString& nostro) {
  static QMutex guardia;
  static QHash<QString, QDateTime> spazzate;
  const QMutexLocker blocco(&guardia);
  const QDateTime adesso = QDateTime::currentDateTimeUtc();
  const QDateTime ultima = spazzate.value(cartella.absolutePath());
  if (ultima.isValid() && ultima.secsTo(adesso) < secondiAbbandono) return;
  spazzate.insert(cartella.absolutePath(), adesso);
  spazza(cartella, limiteAbbandono(QFile::encodeName(nostro)));
}

struct Provvisorio {
  QString nome;
  int descrittore = -1;
  bool delGruppo = false;  // named with the digits asked for
};

// Creates the temporary of `percorso`, a file that did not exist, and takes
// its lock; it may be read and written by whom could the old file, or only
// by its owner when `privato`. Its name ends with `cifre` when given and no
// file has that name, with random digits otherwise.
Esito<Provvisorio> creaProvvisorio(const QString& percorso, const QString& cifre = {}, bool privato = false) {
  const auto fallito = [&percorso](const QString& perche) {
    return Esito<Provvisorio>::fallito(percorso + QStringLiteral(": ") + perche);
  };
  const QByteArray finale = QFile::encodeName(percorso);
  struct stat vecchio;
  const bool esiste = ::stat(finale.constData(), &vecchio) == 0;
  if (esiste && S_ISDIR(vecchio.st_mode)) return fallito(QStringLiteral("è una cartella"));
  if (esiste && ((vecchio.st_mode & 0222) == 0 || ::access(finale.constData(), W_OK) != 0))
    return fallito(QStringLiteral("sola lettura"));
  const mode_t permessi = (esiste ? vecchio.st_mode : 0666) & (privato ? 0600 : 0777);
  for (int prova = 0; prova < 8; ++prova) {
    const bool delGruppo = prova == 0 && !cifre.isEmpty();
    const QString nome = nomeProvvisorio(percorso, delGruppo ? cifre : nuoveCifre());
    const QByteArray n = QFile::encodeName(nome);
    // Created with the old file's permissions (the owner's alone for a
    // private file), never wider ones: what it holds is read only by whom
    // could read the old file, while it is written and after a writer
    // killed half way.
    const int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permessi);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fallito(descriviErroreFile(ultimoErrore()));
    // The mask of the process may have taken away more than the old file
    // did.
    if (esiste) ::fchmod(fd, permessi);
    // A file system without locks takes none from the sweep either. Taken
    // by a sweep, the file is leaving: another name is tried.
    const int bloccato = blocca(fd, F_WRLCK);
    if (bloccato != EAGAIN && bloccato != EACCES && stessoFile(fd, n)) return Provvisorio{nome, fd, delGruppo};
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

// Why the temporary `provvisorio` of `percorso` could not be reached by
// `errore`: gone from a folder that is still there, it was taken away by
// someone else (a program, or a computer of a shared folder that does not
// see this one's lock).
EsitoSemplice provvisorioMancante(const QString& percorso, const QString& provvisorio, std::error_code errore) {
  if (errore.value() == ENOENT && QFileInfo(provvisorio).absoluteDir().exists())
    return EsitoSemplice::fallito(percorso +
                                  QStringLiteral(": il file provvisorio %1, in cui era scritto, è stato tolto da un "
                                                 "altro programma o da un altro computer prima che prendesse il "
                                                 "suo posto")
                                      .arg(QFileInfo(provvisorio).fileName()));
  return EsitoSemplice::fallito(percorso + QStringLiteral(": ") + descriviErroreFile(errore));
}

// Runs `fa` with the time before which a file of the folder `cartella` is
// untouched for as long as the sweep waits (limiteAbbandono), learnt from a
// temporary of this call's own created there, which goes at once after; a
// folder where none can be created is left as it is.
void conLimiteDellaCartella(const QDir& cartella, const std::function<void(std::time_t limite)>& fa) {
  const Esito<Provvisorio> nostro = creaProvvisorio(cartella.filePath(QLatin1String(bloccoDelGruppo)));
  if (!nostro) return;
  const QByteArray nome = QFile::encodeName(nostro->nome);
  fa(limiteAbbandono(nome));
  ::unlink(nome.constData());
  ::close(nostro->descrittore);
}

}  // namespace

std::optional<QStringList> provvisoriDi(const QString& percorso) {
  const QDir cartella = QFileInfo(percorso).dir();
  const QString inizio = inizioProvvisorio(percorso);
  QStringList trovati;
  std::error_code errore;
  std::filesystem::directory_iterator i(QFile::encodeName(cartella.path()).toStdString(), errore), fine;
  for (; !errore && i != fine; i.increment(errore)) {
    const QString nome = QFile::decodeName(i->path().filename().native().c_str());
    if (nome.startsWith(inizio) && sonoCifre(QStringView(nome).mid(inizio.size()))) trovati << cartella.filePath(nome);
  }
  if (errore) return std::nullopt;
  return trovati;
}

bool inScrittura(const QString& percorso, const FileInSostituzione& proprio) {
  const std::time_t limite = limiteAbbandono(QFile::encodeName(proprio.provvisorio()));
  const QString mio = QFileInfo(proprio.provvisorio()).fileName();
  for (const QString& provvisorio : provvisoriDi(percorso).value_or(QStringList())) {
    const QByteArray nome = QFile::encodeName(provvisorio);
    if (QFileInfo(provvisorio).fileName() != mio && (conservato(nome) || !abbandonato(nome, limite))) return true;
  }
  return false;
}

QString cifreProvvisorio() { return nuoveCifre(); }

EsitoSemplice conservaProvvisori(const QString& cartella, const QString& cifre) {
  if (!sonoCifre(cifre)) return EsitoSemplice::fallito(cartella + QStringLiteral(": cifre non valide"));
  const QByteArray nome = marchioConservati(QFile::encodeName(QDir(cartella).path()) + '/', cifre);
  const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return EsitoSemplice::fallito(cartella + QStringLiteral(": ") + descriviErroreFile(ultimoErrore()));
  ::close(fd);
  return riuscito();
}

void liberaProvvisori(const QString& cartella, const QString& cifre) {
  if (sonoCifre(cifre)) ::unlink(marchioConservati(QFile::encodeName(QDir(cartella).path()) + '/', cifre).constData());
}

void rimuoviConservatiLasciati(const QString& cartella, const std::function<bool(const QString& cifre)>& tenuti) {
  const QString inizio = QLatin1String(conservati) + QLatin1String(marchio);
  const QDir dir(cartella);
  // The marks first, the folder read by name only; then each is looked at.
  std::vector<std::string> marchi;
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(dir.path()).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore))
    if (i->path().filename().native().starts_with(conservati)) marchi.push_back(i->path().native());
  if (marchi.empty()) return;
  conLimiteDellaCartella(dir, [&](std::time_t limite) {
    bool tolti = false;
    for (const std::string& m : marchi) {
      const QString nome = QFile::decodeName(m.c_str() + m.rfind('/') + 1);
      const QString cifre = nome.mid(inizio.size());
      struct stat stato;
      if (nome.startsWith(inizio) && sonoCifre(cifre) && ::lstat(m.c_str(), &stato) == 0 &&
          S_ISREG(stato.st_mode) && stato.st_mtime < limite && !tenuti(cifre))
        tolti = ::unlink(m.c_str()) == 0 || tolti;
    }
    if (tolti) spazza(dir, limite);
  });
}

void rimuoviProvvisoriLasciati(const QString& percorso, const QString& cifre) {
  if (!sonoCifre(cifre)) return;
  const QByteArray nome = QFile::encodeName(nomeProvvisorio(percorso, cifre));
  if (abbandonato(nome, std::numeric_limits<std::time_t>::max())) ::unlink(nome.constData());
}

void spazzaProvvisori(const QString& cartella) {
  const QDir dir(cartella);
  conLimiteDellaCartella(dir, [&dir](std::time_t limite) { spazza(dir, limite); });
}

GruppoProvvisori::GruppoProvvisori() : cifre_(nuoveCifre()) {}

GruppoProvvisori::~GruppoProvvisori() { libera(); }

void GruppoProvvisori::libera() {
  for (const Blocco& b : std::as_const(blocchi_)) {
    ::unlink(QFile::encodeName(b.nome).constData());
    ::close(b.descrittore);
  }
  blocchi_.clear();
}

// The lock is a temporary of a name no document has, never put in place.
void GruppoProvvisori::blocca(const QString& cartella) {
  if (blocchi_.contains(cartella)) return;
  const Esito<Provvisorio> blocco = creaProvvisorio(QDir(cartella).filePath(QLatin1String(bloccoDelGruppo)), cifre_);
  if (blocco && blocco->delGruppo) {
    blocchi_.insert(cartella, {blocco->nome, blocco->descrittore});
  } else if (blocco) {
    ::unlink(QFile::encodeName(blocco->nome).constData());
    ::close(blocco->descrittore);
  }
}

FileInSostituzione::FileInSostituzione(const QString& percorso, Accesso accesso) : percorso_(percorso) {
  crea(QFileInfo(percorso).absoluteDir(), {}, accesso);
}

FileInSostituzione::FileInSostituzione(const QString& percorso, GruppoProvvisori& gruppo) : percorso_(percorso) {
  const QDir cartella = QFileInfo(percorso).absoluteDir();
  gruppo.blocca(cartella.path());
  crea(cartella, gruppo.cifre());
}

FileInSostituzione::FileInSostituzione(const QString& percorso, const QString& cifre) : percorso_(percorso) {
  crea(QFileInfo(percorso).absoluteDir(), cifre);
  // No set's lock guards it.
  delGruppo_ = false;
}

// The folder is swept once the temporary is there, its time the folder's
// clock; a folder where none can be created is left as it is.
void FileInSostituzione::crea(const QDir& cartella, const QString& cifre, Accesso accesso) {
  Esito<Provvisorio> provvisorio = creaProvvisorio(percorso_, cifre, accesso == Accesso::privato);
  if (!provvisorio) {
    creato_ = EsitoSemplice::fallito(provvisorio.motivo());
    return;
  }
  provvisorio_ = provvisorio->nome;
  descrittore_ = provvisorio->descrittore;
  delGruppo_ = provvisorio->delGruppo;
  presente_ = true;
  spazzaUnaVoltaOgniTanto(cartella, provvisorio_);
}

FileInSostituzione::~FileInSostituzione() {
  if (presente_) QFile::remove(provvisorio_);
  if (descrittore_ >= 0) ::close(descrittore_);
}

EsitoSemplice FileInSostituzione::scrivi(QByteArrayView dati) {
  if (descrittore_ < 0) return creato_ ? EsitoSemplice::fallito(percorso_ + QStringLiteral(": file chiuso")) : creato_;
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

EsitoSemplice FileInSostituzione::sostituisci() {
  EsitoSemplice fatto = sincronizzaProvvisorio();
  if (fatto) fatto = sposta();
  if (fatto) sincronizzaCartella(QFileInfo(percorso_).absolutePath());
  return fatto;
}

void FileInSostituzione::chiudi() {
  // One that could not take its set's name keeps its own lock.
  if (delGruppo_ && descrittore_ >= 0) ::close(std::exchange(descrittore_, -1));
}

void FileInSostituzione::rinfresca() const {
  if (presente_) ::utimensat(AT_FDCWD, QFile::encodeName(provvisorio_).constData(), nullptr, 0);
}

EsitoSemplice FileInSostituzione::sincronizzaProvvisorio() const {
  if (!presente_) return creato_;
  if (descrittore_ >= 0) return sincronizza(descrittore_, percorso_);
  const int fd = ::open(QFile::encodeName(provvisorio_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return provvisorioMancante(percorso_, provvisorio_, ultimoErrore());
  EsitoSemplice fatto = sincronizza(fd, percorso_);
  ::close(fd);
  return fatto;
}

// Moves `da` to the name `a` only where no file has it: 0, or the error
// (EEXIST when one has). A file system that cannot move so takes a second
// name for the file, the first then going; one without second names (some
// shares) is looked at first, a step another writer could slip into.
int spostaSenzaSostituire(const QByteArray& da, const QByteArray& a) {
  if (::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(da.constData(), a.constData()) == 0) {
    ::unlink(da.constData());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
  if (::access(a.constData(), F_OK) == 0) return EEXIST;
  return ::rename(da.constData(), a.constData()) == 0 ? 0 : errno;
}

EsitoSemplice FileInSostituzione::sposta() {
  if (!presente_) return creato_;
  std::error_code errore;
  const QByteArray da = QFile::encodeName(provvisorio_), a = QFile::encodeName(percorso_);
  if (sostituisce_)
    std::filesystem::rename(da.toStdString(), a.toStdString(), errore);
  else if (const int e = spostaSenzaSostituire(da, a); e != 0)
    errore.assign(e, std::generic_category());
  if (errore == std::errc::file_exists) {
    nomeOccupato_ = true;
    return EsitoSemplice::fallito(percorso_ + QStringLiteral(": un altro file con questo nome è stato messo al suo "
                                                             "posto nel frattempo"));
  }
  if (errore) return provvisorioMancante(percorso_, provvisorio_, errore);
  // In place, it is no temporary any more.
  presente_ = false;
  if (descrittore_ >= 0) ::close(std::exchange(descrittore_, -1));
  return riuscito();
}

void FileInSostituzione::sincronizzaCartella(const QString& cartella) {
  const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione) {
  std::error_code errore;
  std::filesystem::rename(QFile::encodeName(origine).toStdString(), QFile::encodeName(destinazione).toStdString(),
                          errore);
  if (!errore) return riuscito();
  return EsitoSemplice::fallito(destinazione + QStringLiteral(": ") + descriviErroreFile(errore));
}

}  // namespace brivanto
