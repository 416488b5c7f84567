// How long the program takes from its launch to a filled main window on the
// large demo data (1,250 collaborators, 5,000 contracts). Each round starts
// a new process (this program again, as the program is started): the time
// runs from the moment before it is launched, so it holds loading the
// program and its libraries, Qt's start, the main window's construction and
// its whole start-up as the program runs it, until the window is drawn with
// its list. The data are a copy whose backup is not due and whose privacy
// notice is accepted, so no dialog waits for a person. The start asks the
// update server of its settings for the latest release, as every start
// does, over HTTP with its time-outs and pause: once of a server of ours
// that answers at once (the program is up to date: the round also waits
// for the check to store that, untimed, and fails when it does not), once
// of one that takes the connection and never answers, as a network that
// hangs (the round ends the program while the check still waits, and
// times the close apart). Prints each median, in milliseconds, to Qt's
// start, to the filled window and of the close.
// Target: a filled window under half a second from launch, either way.
//
// Usage: bench_avvio [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds the large
// demo data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute). --size
// runs N rounds of each in place of 7.
#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "frm_main_new.h"
#include "memoria_processo.h"
#include "misure.h"
#include "modello_contratti.h"
#include "programma.h"
#include "servizio_presenze_finto.h"
#include "versione_programma.h"

namespace {

using namespace brivanto;

// The settings a club has after its first days: the backup of today taken,
// the privacy notice accepted, the tips and the first-use help put away;
// and the update server.
bool preparaImpostazioni(const QString& dati, const QString& serverAggiornamenti) {
  const QString oggi = QDate::currentDate().toString(Qt::ISODate);
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("impostazioni"));
    db.setDatabaseName(QDir(dati).filePath(nomeFileDatabase));
    ok = db.open();
    const std::pair<const char*, QString> valori[] = {
        {"LASTBAK", oggi},   {"OPZ_GDPR1", oggi},  {"OPZ_GDPR2", oggi},  {"OPZ_TIPS", "0"},
        {"OPZ_NOHELP", "1"}, {"OPZ_LASTUPD", ""}, {"OPZ_URLUPDATE", serverAggiornamenti},
        {"OPZ_URLUPDATE2", serverAggiornamenti}};
    for (const auto& [chiave, valore] : valori) {
      QSqlQuery q(db);
      ok = ok && q.prepare(QStringLiteral("delete from setup where chiave = ?"));
      q.addBindValue(QLatin1String(chiave));
      ok = ok && q.exec() && q.prepare(QStringLiteral("insert into setup (chiave, valore) values (?, ?)"));
      q.addBindValue(QLatin1String(chiave));
      q.addBindValue(valore);
      ok = ok && q.exec();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("impostazioni"));
  return ok;
}

// The system's monotonic clock, which every process reads alike, in
// nanoseconds.
qint64 adessoNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The launched process: the heap and Qt's start as the program's, the main
// window built and run through its start-up, then drawn. Writes the clock
// when Qt was up, when the window was filled and when it was closed, the
// list's rows, and whether the update check found the program up to date
// (waited for when `attesa`, for at most ten seconds, before the close).
int avvioFiglio(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  const qint64 qt = adessoNs();
  const QString dati = QString::fromLocal8Bit(argv[2]);
  const bool attesa = argv[3][0] == '1';
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  c.sessione.debugAttivo = true;
  frmMainNEW finestra(c.contesto());
  if (!finestra.avvia()) return 1;
  finestra.repaint();
  QApplication::processEvents();
  const qint64 pronta = adessoNs();
  const auto aggiornato = [&c] { return c.impostazioni.opzLastUpd == QDate::currentDate().toString(Qt::ISODate); };
  for (const QDeadlineTimer limite(10000); attesa && !aggiornato() && !limite.hasExpired(); QThread::msleep(5))
    QApplication::processEvents();
  const qint64 chiusura = adessoNs();
  finestra.close();
  std::printf("%lld %lld %lld %d %d\n", static_cast<long long>(qt), static_cast<long long>(pronta),
              static_cast<long long>(adessoNs() - chiusura), int(finestra.modello().rowCount()), aggiornato() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

struct TempiAvvio {
  double qt = -1, finestra = -1, chiusura = -1;  // milliseconds
  int righe = 0;
  bool aggiornato = false;
};

// One start of the program in a new process, the parent's event loop
// running meanwhile (the update server of ours lives in it).
TempiAvvio avvio(const QString& programma, const QString& dati, bool attesa) {
  QProcess figlio;
  figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QEventLoop ciclo;
  QObject::connect(&figlio, &QProcess::finished, &ciclo, &QEventLoop::quit);
  QObject::connect(&figlio, &QProcess::errorOccurred, &ciclo, &QEventLoop::quit);
  const qint64 lancio = adessoNs();
  figlio.start(programma, {QStringLiteral("--figlio"), dati, attesa ? QStringLiteral("1") : QStringLiteral("0")});
  ciclo.exec();
  if (figlio.state() != QProcess::NotRunning || figlio.exitStatus() != QProcess::NormalExit || figlio.exitCode() != 0)
    return {};
  const QStringList parti = QString::fromLatin1(figlio.readAllStandardOutput()).simplified().split(u' ');
  if (parti.size() != 5) return {};
  return {double(parti[0].toLongLong() - lancio) / 1e6, double(parti[1].toLongLong() - lancio) / 1e6,
          double(parti[2].toLongLong()) / 1e6, parti[3].toInt(), parti[4] == QLatin1String("1")};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--figlio") == 0) return avvioFiglio(argc, argv);
  const int giri = misure::dimensione(argc, argv, 7);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ServizioPresenzeFinto risponde, muto;
  risponde.file[QStringLiteral("brivanto/linux/lastver.txt")] = versioneProgramma().toUtf8() + "|";
  muto.guasto = test::ServizioPresenzeFinto::Guasto::lento;
  muto.ritardoMs = 24 * 3600 * 1000;
  const QString programma = QCoreApplication::applicationFilePath();
  for (const bool rete : {true, false}) {
    std::vector<double> qt, tempi, chiusure;
    int righe = 0;
    for (int i = 0; i < giri; ++i) {
      // The check of each round stores its own finding.
      if (!preparaImpostazioni(dati, (rete ? risponde : muto).base())) {
        std::fprintf(stderr, "settings not written\n");
        return 1;
      }
      const TempiAvvio a = avvio(programma, dati, rete);
      if (a.finestra < 0 || a.righe == 0 || a.aggiornato != rete) {
        std::fprintf(stderr, "the start-up stopped, filled no list or %s\n",
                     rete ? "did not store the update check" : "stored an update check");
        return 1;
      }
      qt.push_back(a.qt);
      tempi.push_back(a.finestra);
      chiusure.push_back(a.chiusura);
      righe = a.righe;
    }
    std::printf("%s: launch to a filled window, median of %d, %.0f ms (min %.0f, max %.0f; Qt up after %.0f ms; "
                "list rows %d); close %.0f ms; requests to the update server %lld\n",
                rete ? "update server answering" : "update server never answering", giri, misure::mediana(tempi),
                *std::min_element(tempi.begin(), tempi.end()), *std::max_element(tempi.begin(), tempi.end()),
                misure::mediana(qt), righe, misure::mediana(chiusure),
                static_cast<long long>((rete ? risponde : muto).richieste.size()));
    misure::stampaMisura(rete ? "avvio" : "avvio senza rete", misure::mediana(tempi), "ms", 500);
  }
  return 0;
}
