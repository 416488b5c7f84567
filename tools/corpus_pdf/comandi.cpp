/*
 * Runs a tool with its output and errors gathered through one pipe, waits for it to end and
 * returns both text and exit code; it also reads whole files into strings.
 */
#include "comandi.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace corpus {

Esito esegui(const std::vector<std::string>& argomenti) {
  int tubo[2];
  if (pipe(tubo) != 0) return {-1, "pipe"};
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&azioni, tubo[0]);
  std::vector<char*> argv;
  for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t figlio;
  const int avvio = posix_spawnp(&figlio, argv[0], &azioni, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&azioni);
  // While this process holds a write end too, the read loop below would never meet the end of the
  // output.
  close(tubo[1]);
  Esito esito{-1, {}};
  char blocco[4096];
  // Read before waitpid: a tool that fills the pipe would otherwise block and never end.
  for (ssize_t letti; (letti = read(tubo[0], blocco, sizeof blocco)) > 0;) esito.uscita.append(blocco, letti);
  close(tubo[0]);
  if (avvio != 0) return {-1, "impossibile avviare " + argomenti.front()};
  int stato = 0;
  waitpid(figlio, &stato, 0);
  if (WIFEXITED(stato)) esito.codice = WEXITSTATUS(stato);
  return esito;
}

std::string leggiFile(const std::string& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << file.rdbuf();
  return testo.str();
}

}  // namespace corpus
