/*
 * Flushes a file or a folder to disk by opening it, calling fsync on the descriptor and closing it
 * again, and turns a failure into a message naming the path.
 */
#include "sincronizzazione.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace brivanto {

namespace {

bool sincronizza(const QString& percorso, int modo) {
  const int fd = ::open(QFile::encodeName(percorso).constData(), modo | O_CLOEXEC);
  // A failed open leaves -1, which must reach neither fsync nor close.
  const bool fatto = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return fatto;
}

}  // namespace

EsitoSemplice sincronizzaFile(const QString& file) {
  if (sincronizza(file, O_RDONLY)) return riuscito();
  return EsitoSemplice::fallito(QStringLiteral("Impossibile registrare su disco il file ") + file);
}

EsitoSemplice sincronizzaCartella(const QString& cartella) {
  if (sincronizza(cartella, O_RDONLY | O_DIRECTORY)) return riuscito();
  return EsitoSemplice::fallito(QStringLiteral("Impossibile registrare su disco la cartella ") + cartella);
}

}  // namespace brivanto
