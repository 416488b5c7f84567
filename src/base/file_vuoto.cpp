#include "file_vuoto.h"

#include <QFile>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cartella_dati.h"

namespace brivanto {

EsitoSemplice creaFileVuoto(const QString& percorso, unsigned permessi) {
  const int fd =
      ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permessi);
  if (fd < 0)
    return EsitoSemplice::fallito(percorso + QStringLiteral(": ") +
                                  descriviErroreFile(std::error_code(errno, std::generic_category())));
  // The mask may have taken away some of them; a file system that keeps no
  // permissions leaves the narrower ones.
  ::fchmod(fd, permessi);
  ::close(fd);
  return riuscito();
}

}  // namespace brivanto
