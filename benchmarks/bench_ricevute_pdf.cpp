// How fast a month of receipts of the large demo data prints to PDF: 1,000
// receipts of one reference month, composed by a print run (their texts
// and print marks stored, in batches) and then written into month files or
// into per-receipt files (whose paths go into the database). For each mode:
// the median of several rounds, each a new print run that composes and
// prints, with the composition and the writing apart, in receipts (one page
// each) per second, the files and pages written, and the peak memory of a
// child process that prints once, beside the peak of one that only waits.
// Target: the 1,000 receipts composed and written to one month PDF in under
// a second on one core (run it under taskset -c 1).
//
// Usage: bench_ricevute_pdf [DEMO_FOLDER [OUTPUT_FOLDER]]. DEMO_FOLDER holds
// the large demo data ("genera_dati_demo <folder> --grande"); its database
// is copied first, so it stays as it was. Without it the data are made
// anew (about half a minute).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "cartella_dati.h"
#include "composizione_ricevuta.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "ks_pdf.h"
#include "misure.h"
#include "stampa_ricevute_pdf.h"

namespace {

using namespace brivanto;

constexpr int ricevuteDelMese = 1000;
constexpr int giri = 5;

// The peak memory of a child process that does the work, in MB.
double piccoMemoriaMB(const std::function<void()>& lavoro) {
  return double(misure::piccoMemoriaKb(lavoro)) / 1024;
}

struct Scritti {
  int file = 0;
  int pagine = 0;
  double megabyte = 0;
};

Scritti contaScritti(const QString& cartella) {
  Scritti s;
  QStringList file;
  for (const QFileInfo& info : QDir(cartella).entryInfoList(QDir::Files)) file << info.filePath();
  for (const QFileInfo& anno : QDir(cartella).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QFileInfo& mese : QDir(anno.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QFileInfo& info : QDir(mese.filePath()).entryInfoList(QDir::Files)) file << info.filePath();
  for (const QString& percorso : file) {
    pdf::ksPDF lettore;
    std::string titolo, soggetto, autore;
    int16_t cifrato = 0, pdfa = 0;
    s.pagine += lettore.GetInfo(QFile::encodeName(percorso).toStdString(), titolo, soggetto, autore, cifrato, pdfa);
    s.megabyte += double(QFileInfo(percorso).size()) / 1e6;
    ++s.file;
  }
  return s;
}

// The reference month with the most live receipts, and its first 1,000.
QList<qint64> ricevuteDiUnMese(AmbienteDati& db, QString& mese) {
  QuerySlot q(db, QStringLiteral("bench"));
  if (!q.esegui(QStringLiteral("select annoRif, NumMeseRif, count(*) as n from ricevute where deleted = 0 group by "
                               "annoRif, NumMeseRif order by n desc, annoRif desc, NumMeseRif desc")) ||
      q.rs().fine())
    return {};
  const int anno = int(q.rs().intero(QStringLiteral("annoRif"))), numero = int(q.rs().intero(QStringLiteral("NumMeseRif")));
  mese = QStringLiteral("%1-%2").arg(anno).arg(numero, 2, 10, QLatin1Char('0'));
  if (!q.esegui(QStringLiteral("select id from ricevute where deleted = 0 and annoRif = ? and NumMeseRif = ? order by "
                               "id"),
                {anno, numero}))
    return {};
  QList<qint64> ids;
  for (RisultatoSQL& rs = q.rs(); !rs.fine() && ids.size() < ricevuteDelMese; rs.avanti())
    ids << rs.intero(QStringLiteral("id"));
  return ids;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  const QString uscita = argc > 2 ? QString::fromLocal8Bit(argv[2]) : lavoro.filePath(QStringLiteral("pdf"));
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  c.impostazioni.opzNumRic = 1;
  c.impostazioni.opzBollo = 1;
  c.impostazioni.opzIBAN = 1;

  QString mese;
  const QList<qint64> ids = ricevuteDiUnMese(c.db, mese);
  if (ids.size() < ricevuteDelMese) {
    std::fprintf(stderr, "no month with %d receipts\n", ricevuteDelMese);
    return 1;
  }
  std::printf("%lld receipts of %s from the large demo data; median of %d rounds\n", static_cast<long long>(ids.size()),
              qPrintable(mese), giri);
  const double memoriaVuota = piccoMemoriaMB([] {});
  bool riuscito = true;
  QElapsedTimer orologio;
  for (const bool perRicevuta : {false, true}) {
    const QString cartella = QDir(uscita).filePath(perRicevuta ? QStringLiteral("ricevute") : QStringLiteral("mesi"));
    std::vector<double> composizioni, stampe, totali;
    for (int i = 0; i < giri; ++i) {
      QDir(cartella).removeRecursively();
      orologio.restart();
      GiroStampaRicevute giro(c.contesto());
      riuscito = giro.preparaRicevute(ids).isEmpty() && riuscito;
      composizioni.push_back(double(orologio.nsecsElapsed()) / 1e9);
      riuscito = stampaRicevutePDF(c.contesto(), giro, cartella, perRicevuta, false) == ids.size() && riuscito;
      totali.push_back(double(orologio.nsecsElapsed()) / 1e9);
      stampe.push_back(totali.back() - composizioni.back());
    }
    const double secondi = misure::mediana(totali), scrittura = misure::mediana(stampe);
    const Scritti s = contaScritti(cartella);
    GiroStampaRicevute giro(c.contesto());
    riuscito = giro.preparaRicevute(ids).isEmpty() && riuscito;
    const double memoria =
        piccoMemoriaMB([&] { stampaRicevutePDF(c.contesto(), giro, cartella, perRicevuta, false); });
    std::printf("%-18s %4d files, %4d pages, %6.1f MB: composed and written in %.3f s (rounds %.3f to %.3f): "
                "composition %.3f s, writing %.3f s, %.0f pages/s; peak memory %.1f MB (%.1f MB waiting)\n",
                perRicevuta ? "per-receipt files:" : "month files:", s.file, s.pagine, s.megabyte, secondi,
                *std::min_element(totali.begin(), totali.end()), *std::max_element(totali.begin(), totali.end()),
                misure::mediana(composizioni), scrittura, s.pagine / scrittura, memoria, memoriaVuota);
    if (!perRicevuta)
      std::printf("  target (%d receipts composed and in one month PDF in under 1 s): %s\n", ricevuteDelMese,
                  secondi < 1 ? "met" : "NOT met");
  }
  return riuscito ? 0 : 1;
}
