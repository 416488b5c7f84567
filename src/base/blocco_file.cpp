#include "blocco_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "cartella_dati.h"

namespace brivanto {

BloccoFile::BloccoFile(QString percorso) : percorso_(std::move(percorso)) {}

BloccoFile::~BloccoFile() { rilascia(); }

Esito<bool> BloccoFile::prendi(Modo modo) {
  rilascia();
  // Reading is enough to lock, so a file another user made serves too.
  const int fd = ::open(QFile::encodeName(percorso_).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0)
    return Esito<bool>::fallito(QStringLiteral("Impossibile usare il file %1: %2")
                                    .arg(percorso_, descriviErroreFile(std::error_code(errno, std::generic_category()))));
  int esito;
  do esito = ::flock(fd, (modo == Modo::esclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB);
  while (esito != 0 && errno == EINTR);
  if (esito != 0) {
    const int codice = errno;
    ::close(fd);
    if (codice == EWOULDBLOCK) return false;
    return Esito<bool>::fallito(QStringLiteral("Impossibile bloccare il file %1: %2")
                                    .arg(percorso_, descriviErroreFile(std::error_code(codice, std::generic_category()))));
  }
  descrittore_ = fd;
  return true;
}

void BloccoFile::rilascia() {
  if (descrittore_ < 0) return;
  ::close(descrittore_);
  descrittore_ = -1;
}

}  // namespace brivanto
