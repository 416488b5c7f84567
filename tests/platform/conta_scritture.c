/* Loaded before the C library into a downloader, notes the size of every
   write into a file of the folder CONTA_SCRITTURE_CARTELLA, one a line, in
   the file CONTA_SCRITTURE (kept elsewhere): the sizes asked, whatever the
   disk took of them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

typedef ssize_t (*Scrittura)(int, const void*, size_t);

/* Whether `fd` is a file of the folder watched. */
static int nellaCartella(int fd) {
  const char* cartella = getenv("CONTA_SCRITTURE_CARTELLA");
  char collegamento[64], percorso[4096];
  if (!cartella) return 0;
  snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(collegamento, percorso, sizeof percorso - 1);
  if (n <= 0) return 0;
  percorso[n] = '\0';
  const size_t lunghezza = strlen(cartella);
  return strncmp(percorso, cartella, lunghezza) == 0 && percorso[lunghezza] == '/';
}

ssize_t write(int fd, const void* dati, size_t quanti) {
  static Scrittura vera;
  if (!vera) vera = (Scrittura)dlsym(RTLD_NEXT, "write");
  const char* registro = getenv("CONTA_SCRITTURE");
  if (registro && nellaCartella(fd)) {
    const int r = open(registro, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (r >= 0) {
      char riga[32];
      const int n = snprintf(riga, sizeof riga, "%zu\n", quanti);
      vera(r, riga, (size_t)n);
      close(r);
    }
  }
  return vera(fd, dati, quanti);
}
