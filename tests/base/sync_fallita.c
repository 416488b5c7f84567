/* Loaded before the C library into a writer, makes every fsync and
   fdatasync fail with the error number in SYNC_FALLITA, as a network share
   does that reports a write-back error only there. */
#include <errno.h>
#include <stdlib.h>

static int fallisci(void) {
  const char* numero = getenv("SYNC_FALLITA");
  errno = numero ? atoi(numero) : EIO;
  return -1;
}

int fsync(int fd) {
  (void)fd;
  return fallisci();
}

int fdatasync(int fd) {
  (void)fd;
  return fallisci();
}
