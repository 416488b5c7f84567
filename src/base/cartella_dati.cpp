#include "cartella_dati.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace brivanto {

namespace {

// The write check's probes: the mark, then the six characters mkstemp
// gives.
constexpr char inizioProva[] = ".prova-scrittura-";
constexpr std::size_t lunghezzaProva = sizeof inizioProva - 1 + 6;
// A probe lives for moments: one untouched for this long was left by a
// check killed half way, of this computer or of another sharing the folder.
constexpr std::time_t secondiProvaLasciata = 600;

// Removes from `cartella` the probes that checks killed half way left, once
// untouched for secondiProvaLasciata by this computer's clock and by the
// folder's, which gave its time to `nostra`, the probe just written there.
void spazzaProveLasciate(const QString& cartella, int nostra) {
  struct stat stato;
  if (::fstat(nostra, &stato) != 0) return;
  const std::time_t limite = std::min(std::time(nullptr), stato.st_mtime) - secondiProvaLasciata;
  std::error_code errore;
  for (std::filesystem::directory_iterator i(QFile::encodeName(cartella).toStdString(), errore), fine;
       !errore && i != fine; i.increment(errore)) {
    const std::string nome = i->path().filename().native();
    if (nome.size() != lunghezzaProva || nome.rfind(inizioProva, 0) != 0) continue;
    if (::lstat(i->path().c_str(), &stato) == 0 && S_ISREG(stato.st_mode) && stato.st_mtime < limite)
      ::unlink(i->path().c_str());
  }
}

}  // namespace

Esito<QString> cartellaDati() {
  const QString daAmbiente = qEnvironmentVariable("BRIVANTO_DIR");
  if (!daAmbiente.isEmpty()) return QDir::cleanPath(daAmbiente);
  // Qt would answer the file-system root for a missing HOME.
  const QString casa = qEnvironmentVariable("HOME");
  if (casa.isEmpty())
    return Esito<QString>::fallito(
        QStringLiteral("La variabile d'ambiente HOME non è impostata, quindi la cartella dei dati non è nota. "
                       "Indicarla con la variabile BRIVANTO_DIR."));
  return QDir::cleanPath(casa) + QStringLiteral("/Brivanto");
}

QString cartellaFileDistribuiti() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/brivanto"));
}

QString CartelleModelli::percorso(const QString& nome) const {
  const QString proprio = QDir(dati).filePath(nome);
  if (QFileInfo::exists(proprio) || distribuiti.isEmpty()) return proprio;
  // A release installed by ZEMOliveUpdate puts its templates beside the
  // program: they are newer than the ones installed with it.
  for (const QString& cartella : {QCoreApplication::applicationDirPath(), distribuiti}) {
    const QString distribuito = QDir(cartella).filePath(nome);
    if (QFileInfo::exists(distribuito)) return distribuito;
  }
  return proprio;
}

QString descriviErroreFile(std::error_code errore) {
  if (errore.value() == EDQUOT) return QStringLiteral("lo spazio concesso sul disco è esaurito");
  switch (static_cast<std::errc>(errore.value())) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted: return QStringLiteral("permesso negato");
    case std::errc::read_only_file_system: return QStringLiteral("il disco è di sola lettura");
    case std::errc::no_space_on_device: return QStringLiteral("il disco è pieno");
    case std::errc::file_too_large: return QStringLiteral("il file supera la grandezza che il disco consente");
    case std::errc::not_a_directory:
    case std::errc::file_exists: return QStringLiteral("nel percorso c'è un file dove serve una cartella");
    case std::errc::no_such_file_or_directory: return QStringLiteral("il percorso non esiste");
    case std::errc::io_error: return QStringLiteral("errore di lettura o scrittura del disco");
    case std::errc::filename_too_long: return QStringLiteral("il nome è troppo lungo");
    case std::errc::is_a_directory: return QStringLiteral("è una cartella");
    case std::errc::too_many_files_open:
    case std::errc::too_many_files_open_in_system: return QStringLiteral("troppi file aperti");
    case std::errc::device_or_resource_busy: return QStringLiteral("il file è in uso");
    case std::errc::text_file_busy: return QStringLiteral("il file è in uso da un programma in esecuzione");
    case std::errc::cross_device_link: return QStringLiteral("la destinazione è su un altro disco");
    default: return QStringLiteral("errore di sistema %1").arg(errore.value());
  }
}

EsitoSemplice creaCartelle(const QString& cartella) {
  std::error_code errore;
  std::filesystem::create_directories(QFile::encodeName(cartella).toStdString(), errore);
  if (!errore) return riuscito();
  return EsitoSemplice::fallito(descriviErroreFile(errore));
}

EsitoSemplice preparaCartellaDati(const QString& cartella) {
  const auto fallito = [&cartella](const QString& perche) {
    return EsitoSemplice::fallito(QStringLiteral("Impossibile usare la cartella dei dati %1: %2.").arg(cartella, perche));
  };
  const QFileInfo info(cartella);
  if (info.exists() && !info.isDir()) return fallito(QStringLiteral("è un file, non una cartella"));
  if (const EsitoSemplice creata = creaCartelle(cartella); !creata) return fallito(creata.motivo());
  // Only a real write tells: permissions, a read-only disk, a full one.
  std::string prova = QFile::encodeName(QDir(cartella).filePath(QLatin1String(inizioProva) + QStringLiteral("XXXXXX")))
                          .toStdString();
  const int file = ::mkstemp(prova.data());
  const bool scritto = file >= 0 && ::write(file, "1", 1) == 1;
  const int codice = errno;
  if (scritto) spazzaProveLasciate(cartella, file);
  if (file >= 0) {
    ::close(file);
    ::unlink(prova.c_str());
  }
  if (!scritto)
    return fallito(QStringLiteral("non è possibile scriverci (%1)")
                       .arg(descriviErroreFile(std::error_code(codice, std::generic_category()))));
  return riuscito();
}

}  // namespace brivanto
