/* Loaded before the C library into a program, sets its clock ahead by the
   seconds in OROLOGIO_AVANTI, as on a computer whose clock runs ahead of
   the others' on a shared folder: the time of day the program reads moves,
   not the times the file system gives its files. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static long avanti(void) {
  const char* secondi = getenv("OROLOGIO_AVANTI");
  return secondi ? atol(secondi) : 0;
}

int clock_gettime(clockid_t orologio, struct timespec* adesso) {
  static int (*vero)(clockid_t, struct timespec*);
  if (!vero) vero = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  const int esito = vero(orologio, adesso);
  if (esito == 0 && (orologio == CLOCK_REALTIME || orologio == CLOCK_REALTIME_COARSE)) adesso->tv_sec += avanti();
  return esito;
}

int gettimeofday(struct timeval* adesso, void* zona) {
  (void)zona;
  struct timespec t;
  if (clock_gettime(CLOCK_REALTIME, &t) != 0) return -1;
  adesso->tv_sec = t.tv_sec;
  adesso->tv_usec = t.tv_nsec / 1000;
  return 0;
}

time_t time(time_t* adesso) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  if (adesso) *adesso = t.tv_sec;
  return t.tv_sec;
}
