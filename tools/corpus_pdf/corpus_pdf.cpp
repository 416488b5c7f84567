// Imports page 1 and the last page of every PDF in a folder, draws a line of
// text over each, and checks each output with qpdf --check and poppler's
// pdftotext against the source page's words. Prints a table of outcomes and
// their counts; exits 1 when any outcome is a fault of ours (a crash, a hang,
// a broken output, lost text, a silent failure or a refused clean file).
//   corpus_pdf <cartella> [processi] [file]
// Processes are by default one per processor. With a number of files, only
// that many are checked, the first in name order, and the others are listed
// as not checked (the test suite runs the folder so, the same files on every
// machine). Each file is checked in a process of its own, so that a crash or
// a hang stays with its file.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "comandi.h"
#include "verifica_file.h"

namespace fs = std::filesystem;
using corpus::Risultato;

namespace {

// Time one file may take; an import that takes longer is a hang.
constexpr unsigned secondiPerFile = 30;

struct Lavoro {
  fs::path sorgente, cartella;
  pid_t processo = 0;
  Risultato risultato;
};

void avvia(Lavoro& lavoro) {
  fs::create_directories(lavoro.cartella);
  lavoro.processo = fork();
  if (lavoro.processo != 0) return;
  alarm(secondiPerFile);
  const Risultato r = corpus::verificaFile(lavoro.sorgente.string(), lavoro.cartella.string());
  std::ofstream(lavoro.cartella / "esito") << r.esito << '\n' << r.difetto << '\n' << r.pagine << '\n' << r.dettaglio;
  _exit(0);
}

Risultato raccogli(const Lavoro& lavoro, int stato) {
  if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGALRM)
    return {"bloccato", true, 0, "oltre " + std::to_string(secondiPerFile) + " s"};
  if (WIFSIGNALED(stato)) return {"crash", true, 0, "segnale " + std::to_string(WTERMSIG(stato))};
  std::ifstream file(lavoro.cartella / "esito");
  Risultato r;
  std::string difetto, pagine;
  if (!std::getline(file, r.esito) || !std::getline(file, difetto) || !std::getline(file, pagine))
    return {"crash", true, 0, "nessun esito"};
  std::getline(file, r.dettaglio);
  r.difetto = difetto == "1";
  r.pagine = std::stoi(pagine);
  return r;
}

std::vector<fs::path> sorgenti(const fs::path& cartella) {
  std::vector<fs::path> file;
  for (const fs::directory_entry& voce : fs::directory_iterator(cartella)) {
    std::string estensione = voce.path().extension().string();
    std::transform(estensione.begin(), estensione.end(), estensione.begin(), ::tolower);
    if (voce.is_regular_file() && estensione == ".pdf") file.push_back(voce.path());
  }
  std::sort(file.begin(), file.end());
  return file;
}

void esegui(std::vector<Lavoro>& lavori, std::size_t processi, std::size_t quanti) {
  std::map<pid_t, Lavoro*> inCorso;
  std::size_t prossimo = 0;
  const std::size_t fine = std::min(quanti, lavori.size());
  while (prossimo < fine || !inCorso.empty()) {
    while (prossimo < fine && inCorso.size() < processi) {
      Lavoro& lavoro = lavori[prossimo++];
      avvia(lavoro);
      inCorso[lavoro.processo] = &lavoro;
    }
    int stato = 0;
    const pid_t finito = wait(&stato);
    const auto trovato = inCorso.find(finito);
    if (trovato == inCorso.end()) continue;
    trovato->second->risultato = raccogli(*trovato->second, stato);
    fs::remove_all(trovato->second->cartella);
    inCorso.erase(trovato);
  }
  for (; prossimo < lavori.size(); ++prossimo) lavori[prossimo].risultato = {"non-verificato", false, 0, ""};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: corpus_pdf <cartella> [processi] [file]\n");
    return 2;
  }
  const int richiesti = argc > 2 ? std::atoi(argv[2]) : 0;
  const std::size_t processi = richiesti > 0 ? static_cast<std::size_t>(richiesti)
                                             : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t quanti = argc > 3 ? static_cast<std::size_t>(std::max(0, std::atoi(argv[3])))
                                      : std::numeric_limits<std::size_t>::max();
  char modello[] = "/tmp/corpus_pdf.XXXXXX";
  if (mkdtemp(modello) == nullptr) return 2;
  const fs::path lavoro = modello;
  std::vector<Lavoro> lavori;
  for (const fs::path& sorgente : sorgenti(argv[1]))
    lavori.push_back({sorgente, lavoro / std::to_string(lavori.size()), 0, {}});
  esegui(lavori, processi, quanti);
  fs::remove_all(lavoro);

  std::map<std::string, int> conteggi;
  int difetti = 0;
  for (const Lavoro& l : lavori) {
    const Risultato& r = l.risultato;
    ++conteggi[r.esito];
    difetti += r.difetto ? 1 : 0;
    std::printf("%-18s %s %4d  %s  %s\n", r.esito.c_str(), r.difetto ? "DIFETTO" : "ok     ", r.pagine,
                l.sorgente.filename().c_str(), r.dettaglio.c_str());
  }
  std::printf("\n%zu file:", lavori.size());
  for (const auto& [esito, n] : conteggi) std::printf(" %s %d;", esito.c_str(), n);
  std::printf(" difetti %d\n", difetti);
  return difetti == 0 ? 0 : 1;
}
