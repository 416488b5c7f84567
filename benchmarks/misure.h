#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

// What the benchmarks measure alike: the median of their rounds, and the
// peak memory of a piece of work run alone in a child process.
namespace misure {

inline double mediana(std::vector<double> valori) {
  std::sort(valori.begin(), valori.end());
  return valori[valori.size() / 2];
}

// The peak resident memory of a child process that does the work, in KB.
inline long piccoMemoriaKb(const std::function<void()>& lavoro) {
  const pid_t figlio = fork();
  if (figlio == 0) {
    lavoro();
    _exit(0);
  }
  int stato = 0;
  rusage uso{};
  wait4(figlio, &stato, 0, &uso);
  return uso.ru_maxrss;
}

}  // namespace misure
