/* Loaded before the C library into a program, stops it at the rename that
   puts in place a file whose name ends as RINOMINA_SOSPESA says after its
   colon: "prima:.xml" before that rename, "dopo:.xml" once it is done; the
   program then says "sospeso" on its output and waits to be killed.
   "fallisci:.xml" makes that rename fail instead, as a share that refuses
   it does. "creato:.HTML.~" stops it so once it has created a file whose
   name holds what follows the colon (a temporary, before anything is
   written into it). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int finisceCon(const char* nome, const char* coda) {
  const size_t n = strlen(nome), c = strlen(coda);
  return n >= c && strcmp(nome + n - c, coda) == 0;
}

static void sospendi(void) {
  if (write(STDOUT_FILENO, "sospeso\n", 8) != 8) _exit(1);
  for (;;) pause();
}

int rename(const char* vecchio, const char* nuovo) {
  int (*vera)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* modo = getenv("RINOMINA_SOSPESA");
  const char* coda = modo ? strchr(modo, ':') : NULL;
  if (!coda || strncmp(modo, "creato:", 7) == 0 || !finisceCon(nuovo, coda + 1)) return vera(vecchio, nuovo);
  if (strncmp(modo, "fallisci:", 9) == 0) {
    errno = EIO;
    return -1;
  }
  if (strncmp(modo, "dopo:", 5) == 0 && vera(vecchio, nuovo) != 0) return -1;
  sospendi();
  return -1;
}

/* A file created by open, the call's result as it is. */
static int aperto(const char* nome, int flags, int esito) {
  const char* modo = getenv("RINOMINA_SOSPESA");
  if (esito >= 0 && (flags & O_CREAT) && modo && strncmp(modo, "creato:", 7) == 0 && strstr(nome, modo + 7))
    sospendi();
  return esito;
}

static int apri(const char* simbolo, const char* nome, int flags, va_list resto) {
  int (*vera)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, simbolo);
  const int permessi = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
  return aperto(nome, flags, vera(nome, flags, permessi));
}

int open(const char* nome, int flags, ...) {
  va_list resto;
  va_start(resto, flags);
  const int esito = apri("open", nome, flags, resto);
  va_end(resto);
  return esito;
}

int open64(const char* nome, int flags, ...) {
  va_list resto;
  va_start(resto, flags);
  const int esito = apri("open64", nome, flags, resto);
  va_end(resto);
  return esito;
}
