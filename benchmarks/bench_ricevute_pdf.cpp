// How fast a month of receipts of the large demo data prints to PDF: 1,000
// receipts of one reference month, composed by a print run (their texts
// and print marks stored, in batches) and then written into month files or
// into per-receipt files (whose paths go into the database). For each mode
// the first print of the month, the median of five rounds, each on a fresh
// copy of the data (the receipts' texts stored for the first time), the
// two modes in turn so that a busy moment of the machine weighs on both;
// apart, the reprints that follow the last round (the median of several,
// each a new print run that composes and prints); for each, the
// composition and the writing apart; the files and pages written, and the
// peak memory of a child process that prints once, beside the peak of one
// that only waits. The process sets the heap as the program does.
// Targets, on one core (run it under taskset): the 1,000 receipts printed
// the first time, composed and written to one month PDF, in under a
// second; and into one file per receipt in under 1.5 s.
//
// Usage: bench_ricevute_pdf [--size N] [DEMO_FOLDER [OUTPUT_FOLDER]].
// DEMO_FOLDER holds the large demo data ("genera_dati_demo <folder>
// --grande"); its database is copied first, so it stays as it was. Without
// it the data are made anew (about half a minute). --size prints N
// receipts in place of 1,000.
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
#include "memoria_processo.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "ks_pdf.h"
#include "misure.h"
#include "stampa_ricevute_pdf.h"

namespace {

using namespace brivanto;

constexpr int giri = 5;
constexpr double obiettivoMese = 1;  // seconds, the first print into the month file
constexpr double obiettivoPerRicevuta = 1.5;  // seconds, the first print into one file per receipt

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

// The reference month with the most live receipts, and its first `quante`.
QList<qint64> ricevuteDiUnMese(AmbienteDati& db, int quante, QString& mese) {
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
  for (RisultatoSQL& rs = q.rs(); !rs.fine() && ids.size() < quante; rs.avanti())
    ids << rs.intero(QStringLiteral("id"));
  return ids;
}

struct Tempi {
  double composizione = 0, totale = 0, processore = 0;
  double scrittura() const { return totale - composizione; }
};

// One print run of the receipts: composed, then written.
Tempi stampa(const Contesto& c, const QList<qint64>& ids, const QString& cartella, bool perRicevuta, bool& riuscito) {
  QDir(cartella).removeRecursively();
  QElapsedTimer orologio;
  orologio.start();
  const double cpu = misure::secondiProcessore();
  GiroStampaRicevute giro(c);
  riuscito = giro.preparaRicevute(ids).isEmpty() && riuscito;
  Tempi t;
  t.composizione = double(orologio.nsecsElapsed()) / 1e9;
  riuscito = stampaRicevutePDF(c, giro, cartella, perRicevuta, false) == ids.size() && riuscito;
  t.totale = double(orologio.nsecsElapsed()) / 1e9;
  t.processore = misure::secondiProcessore() - cpu;
  return t;
}

// A fresh copy of the data in `dati`: the demo database as it was made.
bool copiaFresca(const QString& originale, const QString& dati) {
  QDir(dati).removeRecursively();
  return QDir().mkpath(dati) && QFile::copy(QDir(originale).filePath(nomeFileDatabase), QDir(dati).filePath(nomeFileDatabase));
}

// A mode of printing, and its first prints, one a round.
struct Modo {
  bool perRicevuta;
  std::vector<double> primeStampe;
};

// The first print of the month on a fresh copy of the data, in the mode;
// with `tutto`, then the reprints, what they wrote and the peak memory,
// printed. False when it failed.
bool giro(const QString& originale, const QString& dati, const QString& uscita, int ricevuteDelMese,
          double memoriaVuota, Modo& modo, bool tutto) {
  if (!copiaFresca(originale, dati)) return false;
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return false;
  c.impostazioni.opzNumRic = 1;
  c.impostazioni.opzBollo = 1;
  c.impostazioni.opzIBAN = 1;
  QString mese;
  const QList<qint64> ids = ricevuteDiUnMese(c.db, ricevuteDelMese, mese);
  if (ids.size() < ricevuteDelMese) {
    std::fprintf(stderr, "no month with %d receipts\n", ricevuteDelMese);
    return false;
  }
  const bool perRicevuta = modo.perRicevuta;
  const QString cartella = QDir(uscita).filePath(perRicevuta ? QStringLiteral("ricevute") : QStringLiteral("mesi"));
  bool riuscito = true;
  const Tempi prima = stampa(c.contesto(), ids, cartella, perRicevuta, riuscito);
  modo.primeStampe.push_back(prima.totale);
  std::printf("  %-18s first print, round %lld: %.3f s (processor %.3f s): composition %.3f s, writing %.3f s\n",
              perRicevuta ? "per-receipt files:" : "month files:", qlonglong(modo.primeStampe.size()), prima.totale,
              prima.processore, prima.composizione, prima.scrittura());
  if (!tutto) return riuscito;
  std::vector<double> composizioni, totali;
  for (int i = 0; i < giri; ++i) {
    const Tempi t = stampa(c.contesto(), ids, cartella, perRicevuta, riuscito);
    composizioni.push_back(t.composizione);
    totali.push_back(t.totale);
  }
  const Tempi ristampa{misure::mediana(composizioni), misure::mediana(totali)};
  const Scritti s = contaScritti(cartella);
  GiroStampaRicevute giroMemoria(c.contesto());
  riuscito = giroMemoria.preparaRicevute(ids).isEmpty() && riuscito;
  const double memoria =
      piccoMemoriaMB([&] { stampaRicevutePDF(c.contesto(), giroMemoria, cartella, perRicevuta, false); });
  std::printf("%-18s %lld receipts of %s, %4d files, %4d pages, %6.1f MB; peak memory %.1f MB (%.1f MB waiting)\n",
              perRicevuta ? "per-receipt files:" : "month files:", qlonglong(ids.size()), qPrintable(mese), s.file,
              s.pagine, s.megabyte, memoria, memoriaVuota);
  std::printf("  %-12s composed and written in %.3f s: composition %.3f s, writing %.3f s, %.0f pages/s\n",
              "reprint", ristampa.totale, ristampa.composizione, ristampa.scrittura(), s.pagine / ristampa.scrittura());
  return riuscito;
}

}  // namespace

int main(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  const int ricevuteDelMese = misure::dimensione(argc, argv, 1000);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString originale = lavoro.filePath(QStringLiteral("originale")), dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, originale)) return 1;
  const QString uscita = argc > 2 ? QString::fromLocal8Bit(argv[2]) : lavoro.filePath(QStringLiteral("pdf"));
  const double memoriaVuota = piccoMemoriaMB([] {});
  std::printf("%d receipts of a month: the first print, on a fresh copy of the data each round, the modes in turn; "
              "then the median of %d reprints\n",
              ricevuteDelMese, giri);
  Modo modi[] = {{false, {}}, {true, {}}};
  for (int g = 0; g < giri; ++g)
    for (Modo& modo : modi)
      if (!giro(originale, dati, uscita, ricevuteDelMese, memoriaVuota, modo, g == giri - 1)) return 1;
  misure::stampaMisura("prima stampa del mese", modi[0].primeStampe, "s", obiettivoMese);
  misure::stampaMisura("prima stampa per ricevuta", modi[1].primeStampe, "s", obiettivoPerRicevuta);
  return 0;
}
