/* Loaded before the C library into a program, stops it at the rename that
   puts in place a file whose name ends as RINOMINA_SOSPESA says after its
   colon: "prima:.xml" before that rename, "dopo:.xml" once it is done; the
   program then says "sospeso" on its output and waits to be killed.
   "fallisci:.xml" makes that rename fail instead, as a share that refuses
   it does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int finisceCon(const char* nome, const char* coda) {
  const size_t n = strlen(nome), c = strlen(coda);
  return n >= c && strcmp(nome + n - c, coda) == 0;
}

int rename(const char* vecchio, const char* nuovo) {
  int (*vera)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* modo = getenv("RINOMINA_SOSPESA");
  const char* coda = modo ? strchr(modo, ':') : NULL;
  if (!coda || !finisceCon(nuovo, coda + 1)) return vera(vecchio, nuovo);
  if (strncmp(modo, "fallisci:", 9) == 0) {
    errno = EIO;
    return -1;
  }
  if (strncmp(modo, "dopo:", 5) == 0 && vera(vecchio, nuovo) != 0) return -1;
  if (write(STDOUT_FILENO, "sospeso\n", 8) != 8) _exit(1);
  for (;;) pause();
}
