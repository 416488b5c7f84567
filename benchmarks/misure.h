#pragma once

#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// What the benchmarks measure alike: the median of their rounds, the peak
// memory of a piece of work run alone in a child process, the size asked
// on the command line, and the line that gives a figure with its goal.
namespace misure {

inline double mediana(std::vector<double> valori) {
  std::sort(valori.begin(), valori.end());
  return valori[valori.size() / 2];
}

// The processor time this process has used, in seconds: on a busy machine
// the time it waited for a core is left out.
inline double secondiProcessore() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The peak resident memory of a child process that does the work, in KB;
// -1 when the child did not end well (the work may end it with _exit(1)).
inline long piccoMemoriaKb(const std::function<void()>& lavoro) {
  const pid_t figlio = fork();
  if (figlio == 0) {
    lavoro();
    _exit(0);
  }
  int stato = 0;
  rusage uso{};
  if (wait4(figlio, &stato, 0, &uso) != figlio || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return -1;
  return uso.ru_maxrss;
}

// The size a benchmark works at: `normale`, or the number after "--size"
// (the suite runs every benchmark once at a small size, to see it still
// works), or after the `opzione` a benchmark names. The two words are taken
// out of the arguments, so the others keep their places.
inline int dimensione(int& argc, char* argv[], int normale, const char* opzione = "--size") {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], opzione) != 0) continue;
    const int n = std::atoi(argv[i + 1]);
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return n > 0 ? n : normale;
  }
  return normale;
}

// A figure with its goal and their ratio, one line, as the suite's run of
// the benchmarks looks for it: the median of the rounds' values, and how
// many rounds gave it: "avvio: 312 ms (mediana di 7 giri, obiettivo < 500
// ms, rapporto 0.62)". One sample alone varies up to twice on a busy
// machine, so the suite fails a figure of fewer than three rounds. The
// goal is an upper bound, or with `almeno` a lower one; the ratio is the
// figure over the goal, so a goal is met below 1 (at or above 1 with
// `almeno`). No rounds, no line.
inline void stampaMisura(const char* nome, const std::vector<double>& giri, const char* unita, double obiettivo,
                         bool almeno = false) {
  if (giri.empty()) return;
  const double valore = mediana(giri);
  const int decimali = valore >= 100 ? 0 : valore >= 10 ? 1 : 3;
  char meta[32];
  std::snprintf(meta, sizeof meta, "%.3f", obiettivo);
  // Without its trailing zeros (and decimal point or comma, as the locale has it).
  for (char* fine = meta + std::strlen(meta) - 1; *fine == '0' || *fine == '.' || *fine == ','; --fine) {
    const bool punto = *fine != '0';
    *fine = '\0';
    if (punto) break;
  }
  std::printf("%s: %.*f %s (mediana di %zu %s, obiettivo %s %s %s, rapporto %.2f)\n", nome, decimali, valore, unita,
              giri.size(), giri.size() == 1 ? "giro" : "giri", almeno ? ">=" : "<", meta, unita, valore / obiettivo);
  std::fflush(stdout);
}

}  // namespace misure
