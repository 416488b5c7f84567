// How fast the Certificazione Unica prints one PDF per recipient, as a
// large club prints them at year end: 10,000 recipients of one agent, each
// with a whole certification, drawn over the templates installed with the
// program into a folder of their own, every file put on disk and in place
// at the end. Each round prints into an empty folder (the first print of
// the year), then once more over the files of the round (the reprint,
// every document replacing its older self); the median of three rounds of
// each. Target: 10,000 recipients printed in under 4 s, on one core (run
// it under taskset) and on a real disk (a folder of tmpfs never waits for
// the disk: give a folder on the disk the documents go to).
//
// Usage: bench_cu_pdf [--size N] [OUTPUT_FOLDER]: N recipients in place of
// 10,000; the documents go into a temporary folder inside OUTPUT_FOLDER
// (the system's temporary folder without it), removed at the end.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "cu_kscu.h"
#include "cu_prova.h"
#include "misure.h"

namespace {

using namespace brivanto;

constexpr int giri = 3;
constexpr double obiettivo = 4;  // seconds, 10,000 recipients one file each

// The agent and recipients of the tests, each recipient a tax code of his
// own and a whole certification.
ksCU fornitura(int percipienti) {
  ksCU cu = test::fornituraProva();
  for (int i = 0; i < percipienti; ++i) {
    AnagraficaPercettore p = test::percettoreProva("Rossi", "");
    p.codiceFiscale = QStringLiteral("RSSMRA80A01H%1U").arg(i, 5, 10, QLatin1Char('0'));
    p.domicilioAnno = {QStringLiteral("BO"), QStringLiteral("Bologna"), QStringLiteral("A944")};
    cu.Percettore(p);
    CertificazioneCU c = test::certificazioneProva("10.000,00");
    c.sommeRegimeConvenzionale = test::euro("5.000,00");
    c.ritenuteAcconto = test::euro("230,00");
    c.addRegionaleAcconto = test::euro("12,34");
    c.addComunaleAcconto = test::euro("5,67");
    cu.Certificazione(c);
  }
  return cu;
}

// One print of every recipient's file: its time in seconds, negative when
// it failed.
double stampa(const ksCU& cu, const QString& cartella, int attesi) {
  QElapsedTimer orologio;
  orologio.start();
  const DocumentiSostituiti scritti =
      cu.Stampa(QStringLiteral("2020"), CartelleModelli(MODELLI_STAMPA), cartella, true);
  const double secondi = double(orologio.nsecsElapsed()) / 1e9;
  if (!scritti || scritti.percorsi.size() != attesi) {
    std::fprintf(stderr, "%s\n",
                 qPrintable(scritti ? QStringLiteral("%1 files").arg(scritti.percorsi.size()) : scritti.errore));
    return -1;
  }
  return secondi;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int percipienti = misure::dimensione(argc, argv, 10000);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro(argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("bench_cu_pdf-XXXXXX"))
                                : QDir::temp().filePath(QStringLiteral("bench_cu_pdf-XXXXXX")));
  if (!lavoro.isValid()) return 1;
  const ksCU cu = fornitura(percipienti);
  std::printf("%d recipients, one PDF each, in %s\n", percipienti, qPrintable(lavoro.path()));
  std::vector<double> prime, ristampe;
  for (int g = 0; g < giri; ++g) {
    const QString cartella = lavoro.filePath(QString::number(g));
    if (!QDir().mkpath(cartella)) return 1;
    const double prima = stampa(cu, cartella, percipienti);
    const double ristampa = stampa(cu, cartella, percipienti);
    if (prima < 0 || ristampa < 0) return 1;
    std::printf("  round %d: first print %.3f s, reprint %.3f s\n", g + 1, prima, ristampa);
    prime.push_back(prima);
    ristampe.push_back(ristampa);
    QDir(cartella).removeRecursively();
  }
  std::printf("reprint: %.3f s (median)\n", misure::mediana(ristampe));
  misure::stampaMisura("CU un file per percipiente", prime, "s", obiettivo);
  return 0;
}
