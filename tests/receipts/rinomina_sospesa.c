/* Loaded before the C library into a program, stops it at the rename that
   puts in place a file whose name ends as RINOMINA_SOSPESA says after its
   colon: "prima:.xml" before that rename, "dopo:.xml" once it is done; the
   program then says "sospeso" on its output and waits to be killed.
   "fallisci:.xml" makes that rename fail instead, as a share that refuses
   it does. "creato:.HTML.~" stops it so once it has created a file whose
   name holds what follows the colon (a temporary, before anything is
   written into it); "attesa:.HTML.~" too, the first time only, but it goes
   on once a line comes on its input; "lettura:18-dic" does the same when it
   opens a folder whose path holds what follows the colon, to read it;
   "ferma:.xml" before the rename that puts such a file in place, the first
   time only, and it goes on with that rename once a line comes.
   Several of them are separated by "|": "attesa:.HTML.~|prima:.xml". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int finisceCon(const char* nome, const char* coda, size_t c) {
  const size_t n = strlen(nome);
  return n >= c && strncmp(nome + n - c, coda, c) == 0;
}

static int contiene(const char* nome, const char* parte, size_t c) {
  for (; *nome; ++nome)
    if (strncmp(nome, parte, c) == 0) return 1;
  return c == 0;
}

static void dice(void) {
  if (write(STDOUT_FILENO, "sospeso\n", 8) != 8) _exit(1);
}

static void sospendi(void) {
  dice();
  for (;;) pause();
}

/* Until a line comes on the input. */
static void attendi(void) {
  dice();
  char c;
  ssize_t letti;
  while ((letti = read(STDIN_FILENO, &c, 1)) != 0 && (letti < 0 ? errno == EINTR : c != '\n')) {
  }
}

/* The entry of RINOMINA_SOSPESA whose mode is `modo` and whose name part
   `prova` accepts; the first one of them when `numero` is given, whose
   number it tells. NULL when none. */
static const char* voce(const char* modo, const char* nome, int (*prova)(const char*, const char*, size_t),
                        int* numero) {
  const char* voci = getenv("RINOMINA_SOSPESA");
  const size_t m = strlen(modo);
  for (int n = 0; voci && *voci; ++n) {
    const char* fine = strchr(voci, '|');
    const size_t lunga = fine ? (size_t)(fine - voci) : strlen(voci);
    if (lunga > m && strncmp(voci, modo, m) == 0 && voci[m] == ':' && prova(nome, voci + m + 1, lunga - m - 1)) {
      if (numero) *numero = n;
      return voci;
    }
    voci = fine ? fine + 1 : NULL;
  }
  return NULL;
}

/* The "attesa", "lettura" and "ferma" entries already met, one bit each. */
static int attese = 0;

/* Before the rename of `nuovo` (by rename or renameat2): stops, waits or
   fails as RINOMINA_SOSPESA says; 1 when the rename is to fail. "dopo" is
   told by the caller, once the rename is done. */
static int primaDellaRinomina(const char* nuovo) {
  int n = 0;
  if (voce("ferma", nuovo, finisceCon, &n) && !(attese & (1 << n))) {
    attese |= 1 << n;
    attendi();
  }
  if (voce("fallisci", nuovo, finisceCon, NULL)) {
    errno = EIO;
    return 1;
  }
  if (voce("prima", nuovo, finisceCon, NULL)) sospendi();
  return 0;
}

/* The rename that never replaces a file, as the program puts its files in
   place. */
int renameat2(int da, const char* vecchio, int a, const char* nuovo, unsigned int flags) {
  int (*vera)(int, const char*, int, const char*, unsigned int) =
      (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
  if (primaDellaRinomina(nuovo)) return -1;
  const int esito = vera(da, vecchio, a, nuovo, flags);
  if (esito == 0 && voce("dopo", nuovo, finisceCon, NULL)) sospendi();
  return esito;
}

int rename(const char* vecchio, const char* nuovo) {
  int (*vera)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (primaDellaRinomina(nuovo)) return -1;
  const int esito = vera(vecchio, nuovo);
  if (esito == 0 && voce("dopo", nuovo, finisceCon, NULL)) sospendi();
  return esito;
}

/* A file created, or a folder opened to be read, by open: the call's
   result as it is. */
static int aperto(const char* nome, int flags, int esito) {
  int n = 0;
  if (esito >= 0 && (flags & O_DIRECTORY) && voce("lettura", nome, contiene, &n) && !(attese & (1 << n))) {
    attese |= 1 << n;
    attendi();
  }
  if (esito < 0 || !(flags & O_CREAT)) return esito;
  if (voce("creato", nome, contiene, NULL)) sospendi();
  if (voce("attesa", nome, contiene, &n) && !(attese & (1 << n))) {
    attese |= 1 << n;
    attendi();
  }
  return esito;
}

static int apri(const char* simbolo, const char* nome, int flags, va_list resto) {
  int (*vera)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, simbolo);
  const int permessi = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
  return aperto(nome, flags, vera(nome, flags, permessi));
}

/* The C++ library reads a folder through openat. */
int openat(int cartella, const char* nome, int flags, ...) {
  int (*vera)(int, const char*, int, ...) = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
  va_list resto;
  va_start(resto, flags);
  const int permessi = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
  va_end(resto);
  return aperto(nome, flags, vera(cartella, nome, flags, permessi));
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
