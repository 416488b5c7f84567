// Writes the same receipt-like A4 page many times into one document, with our
// writer and with libHaru, compression on, and prints the median pages per
// second of each, the median of each round's ratio of the two, the files' sizes, our writer's peak memory for
// 200 and for 10,000 pages (flat: a page leaves nothing behind but a few
// numbers; at most 20 and 50 times the pages timed, for a quick run) and
// libHaru's for the pages timed. The two pages carry the same texts, fonts,
// rules and boxes, and pdftotext must read the same words from both files:
// the program fails otherwise.
//
// Target: ours at least 4 times as fast as libHaru on one core, where the
// process is held (its affinity) for that figure, so that our writer
// compresses each page on its own thread as libHaru does. Apart, on two
// cores, the figure with each page compressed on a second thread while the
// next one is drawn, as the program does on a machine of several cores.
//
// Both writers run in one process with the program's allocator settings,
// fixed once at start: the C library's heap neither shrinks after a
// document nor maps large buffers apart, so that neither writer pays the
// other's page faults. After a first document each, they take turns over
// several rounds, and each writer's figure is the median of its rounds,
// which a busy moment of the machine does not move; so is their ratio, a
// round's busy moment weighing on both writers alike. Peak memory is taken in
// a child process for each writer and page count.
//
// Usage: benchmark_pdf [FOLDER [PAGES]] (defaults /tmp and 2,000 pages).
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ks_pdf.h"
#include "memoria_processo.h"
#include "misure.h"
#include "pagina_haru.h"
#include "pagina_ricevuta.h"

namespace {

using namespace pagina;
using misure::mediana;
using misure::piccoMemoriaKb;

constexpr int turni = 7;

double secondi(const std::function<void()>& lavoro) {
  const auto inizio = std::chrono::steady_clock::now();
  lavoro();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

void paginaBrivanto(pdf::ksPDF& doc) {
  int32_t n = 0;
  doc.BeginPage(n);
  doc.SetLineWidth(lineaCm);
  doc.SetFont("Arial", corpoTitolo, 1, 0);
  doc.DrawText(titoloX, titoloY, "R I C E V U T A", 4);
  float y = intestazioneY;
  for (std::size_t i = 0; i < intestazione().size(); ++i, y += passoIntestazione) {
    doc.SetFont("Arial", corpoTesto, i < righeGrassetto ? 1 : 0, 0);
    doc.DrawText(margine, y, intestazione()[i], 1);
  }
  doc.DrawRect(margine, y - passoIntestazione / 2, lunghezzaRegola, 0, 0, 4, 0);
  doc.SetFont("Arial", corpoTesto, 0, 0);
  doc.SetBoxStyle(interlinea, rientro, 0, 0, 0, 0, 15, 0);
  doc.DrawTextRich(margine, y, larghezzaParagrafo, 0, dichiarazione(), 64, 1);
  doc.SetBoxStyle(1, 0, paddingX, paddingSopra, paddingX, 0, 15, 0);
  y = doc.GetY() + staccoImporti;
  for (const RigaRicevuta& riga : righeImporti()) {
    doc.DrawTextRich(etichettaX, y, etichettaL, altezzaRiga, riga.etichetta, 2, 2);
    doc.DrawTextRich(importoX, y, importoL, altezzaRiga, riga.importo, 2, 2);
    y = doc.GetY();
  }
  y += staccoFirma;
  doc.DrawText(margine, y, dataFirma(), 1);
  doc.DrawText(firmaX, y, firma(), 2);
  doc.DrawRect(regolaFirmaX, y + staccoRegolaFirma, lunghezzaRegolaFirma, 0, 0, 4, 0);
  doc.EndPage();
}

void scriviBrivanto(const std::string& percorso, int pagine) {
  pdf::ksPDF doc;
  doc.SetPaperSize(0, 0, 0);
  doc.SetScale(3, 1);
  doc.SetCompression(2, 0, 0);
  doc.BeginDoc(percorso);
  doc.SetTextTag("b", "", 0, 1, 0, "", "");
  for (int i = 0; i < pagine; ++i) paginaBrivanto(doc);
  if (!doc.EndDoc()) std::fprintf(stderr, "ksPDF: %s\n", doc.ErrDescription().c_str());
}

// The words pdftotext reads from a file, in reading order.
std::vector<std::string> parole(const std::string& percorso) {
  std::vector<std::string> lette;
  FILE* processo = popen(("pdftotext -enc Latin1 '" + percorso + "' -").c_str(), "r");
  if (processo == nullptr) return lette;
  std::string testo;
  char blocco[65536];
  for (std::size_t letti; (letti = std::fread(blocco, 1, sizeof blocco, processo)) > 0;) testo.append(blocco, letti);
  pclose(processo);
  std::istringstream flusso(testo);
  for (std::string parola; flusso >> parola;) lette.push_back(parola);
  return lette;
}

// The pages a second of each writer, the median of rounds taken in turn.
struct Velocita {
  std::vector<double> nostro, haru;
  // Each round's ratio of ours to libHaru's.
  std::vector<double> rapporti() const {
    std::vector<double> r;
    for (std::size_t i = 0; i < nostro.size(); ++i) r.push_back(nostro[i] / haru[i]);
    return r;
  }
};

Velocita misura(const std::string& nostroPdf, const std::string& haruPdf, int pagine) {
  scriviBrivanto(nostroPdf, pagine);
  scriviHaru(haruPdf, pagine);
  Velocita v;
  for (int turno = 0; turno < turni; ++turno) {
    v.nostro.push_back(pagine / secondi([&] { scriviBrivanto(nostroPdf, pagine); }));
    v.haru.push_back(pagine / secondi([&] { scriviHaru(haruPdf, pagine); }));
  }
  return v;
}

void stampaVelocita(const char* nome, const std::vector<double>& giri, const std::string& percorso) {
  std::printf("  %-8s %8.0f pages/s (rounds %.0f to %.0f), file %ju bytes\n", nome, mediana(giri),
              *std::min_element(giri.begin(), giri.end()), *std::max_element(giri.begin(), giri.end()),
              static_cast<uintmax_t>(std::filesystem::file_size(percorso)));
}

// The process held to the first `quanti` of the cores it may use; false
// when it may use fewer.
bool suCore(const cpu_set_t& tutti, int quanti) {
  cpu_set_t scelti;
  CPU_ZERO(&scelti);
  for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&scelti) < quanti; ++core)
    if (CPU_ISSET(core, &tutti)) CPU_SET(core, &scelti);
  return CPU_COUNT(&scelti) == quanti && sched_setaffinity(0, sizeof scelti, &scelti) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  brivanto::tieniMemoriaLiberata();
  const std::string cartella = argc > 1 ? argv[1] : "/tmp";
  const int pagine = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
  const std::string nostroPdf = cartella + "/benchmark_brivanto.pdf", haruPdf = cartella + "/benchmark_haru.pdf";
  const int pagineMemoriaPoche = std::min(200, 20 * pagine), pagineMemoriaTante = std::min(10'000, 50 * pagine);
  cpu_set_t tutti;
  if (sched_getaffinity(0, sizeof tutti, &tutti) != 0 || !suCore(tutti, 1)) {
    std::fprintf(stderr, "the process cannot be held to one core\n");
    return 1;
  }

  const long memoriaVuota = piccoMemoriaKb([] {});
  const long memoriaPoche = piccoMemoriaKb([&] { scriviBrivanto(nostroPdf, pagineMemoriaPoche); });
  const long memoriaTante = piccoMemoriaKb([&] { scriviBrivanto(nostroPdf, pagineMemoriaTante); });
  const long memoriaHaru = piccoMemoriaKb([&] { scriviHaru(haruPdf, pagine); });

  std::printf("%d pages, median of %d alternating rounds\n", pagine, turni);
  const Velocita unCore = misura(nostroPdf, haruPdf, pagine);
  std::printf("one core, each page compressed on the thread that draws it:\n");
  stampaVelocita("ksPDF:", unCore.nostro, nostroPdf);
  stampaVelocita("libHaru:", unCore.haru, haruPdf);
  std::printf("peak memory: %ld KB idle; ksPDF %ld KB at %d pages, %ld KB at %d pages; libHaru %ld KB at %d pages\n",
              memoriaVuota, memoriaPoche, pagineMemoriaPoche, memoriaTante, pagineMemoriaTante, memoriaHaru, pagine);

  const std::vector<std::string> nostre = parole(nostroPdf), sue = parole(haruPdf);
  const bool stesse = !nostre.empty() && nostre == sue;
  std::printf("pdftotext: %zu and %zu words, %s\n", nostre.size(), sue.size(),
              stesse ? "the same" : "NOT the same");
  if (!stesse) return 1;

  if (suCore(tutti, 2)) {
    const Velocita dueCore = misura(nostroPdf, haruPdf, pagine);
    std::printf("two cores, each page compressed on a second thread while the next is drawn:\n");
    stampaVelocita("ksPDF:", dueCore.nostro, nostroPdf);
    stampaVelocita("libHaru:", dueCore.haru, haruPdf);
    std::printf("two cores: ksPDF %.2f times libHaru\n", mediana(dueCore.rapporti()));
  } else {
    std::printf("two cores: not measured, the process may use one core only\n");
  }
  misure::stampaMisura("pagine ksPDF / pagine libHaru su un core", unCore.rapporti(), "volte", 4, true);
  return 0;
}
