// How long the program takes from its launch to a filled main window on the
// large demo data (1,250 collaborators, 5,000 contracts). Each round starts
// a new process (this program again, as the program is started): the time
// runs from the moment before it is launched, so it holds loading the
// program and its libraries, Qt's start, the main window's construction and
// its whole start-up, as the program does, until the window is drawn with
// its list. The data are a copy whose backup is not due and whose privacy
// notice is accepted, so no dialog waits for a person; the update server is
// not reached (only this machine answers). Prints every round's median, in
// milliseconds, to Qt's start and to the filled window, as the window is and
// with the list's columns measured on every row, as they were before.
// Target: a filled window under half a second from launch.
//
// Usage: bench_avvio [DEMO_FOLDER]. DEMO_FOLDER holds the large demo data
// ("genera_dati_demo <folder> --grande"); its database is copied first.
// Without it the data are made anew (about half a minute).
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "misure.h"
#include "frm_main_new.h"
#include "modello_contratti.h"
#include "programma.h"

namespace {

using namespace brivanto;

constexpr int giri = 7;

// The settings a club has after its first days: the backup of today taken,
// the privacy notice accepted, the tips and the first-use help put away.
bool preparaImpostazioni(const QString& dati) {
  const QString oggi = QDate::currentDate().toString(Qt::ISODate);
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("impostazioni"));
    db.setDatabaseName(QDir(dati).filePath(nomeFileDatabase));
    ok = db.open();
    const std::pair<const char*, QString> valori[] = {{"LASTBAK", oggi},  {"OPZ_GDPR1", oggi}, {"OPZ_GDPR2", oggi},
                                                      {"OPZ_TIPS", "0"}, {"OPZ_NOHELP", "1"}};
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

// The launched process: Qt's start as the program's, the main window built
// and run through its start-up, then drawn. Writes the clock when Qt was up
// and when the window was filled, and the list's rows.
int avvioFiglio(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  const qint64 qt = adessoNs();
  const QString dati = QString::fromLocal8Bit(argv[2]);
  const bool ogniRiga = argv[3][0] == '1';
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  c.sessione.debugAttivo = true;
  frmMainNEW finestra(c.contesto());
  if (ogniRiga)
    for (QTableView* vista : finestra.findChildren<QTableView*>())
      vista->horizontalHeader()->setResizeContentsPrecision(-1);
  if (!finestra.avvia()) return 1;
  finestra.repaint();
  QApplication::processEvents();
  const qint64 pronta = adessoNs();
  std::printf("%lld %lld %d\n", static_cast<long long>(qt), static_cast<long long>(pronta),
              int(finestra.modello().rowCount()));
  std::fflush(stdout);
  finestra.close();
  return 0;
}

struct TempiAvvio {
  double qt = -1, finestra = -1;  // milliseconds from the launch
  int righe = 0;
};

// One start of the program in a new process; the shut-down follows,
// untimed.
TempiAvvio avvio(const QString& programma, const QString& dati, bool ogniRiga) {
  QProcess figlio;
  figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const qint64 lancio = adessoNs();
  figlio.start(programma, {QStringLiteral("--figlio"), dati, ogniRiga ? QStringLiteral("1") : QStringLiteral("0")});
  if (!figlio.waitForFinished(120000) || figlio.exitCode() != 0) return {};
  const QStringList parti = QString::fromLatin1(figlio.readAllStandardOutput()).simplified().split(u' ');
  if (parti.size() != 3) return {};
  return {double(parti[0].toLongLong() - lancio) / 1e6, double(parti[1].toLongLong() - lancio) / 1e6, parti[2].toInt()};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--figlio") == 0) return avvioFiglio(argc, argv);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  if (!preparaImpostazioni(dati)) {
    std::fprintf(stderr, "settings not written\n");
    return 1;
  }
  const QString programma = QCoreApplication::applicationFilePath();
  double mediana = 0;
  for (const bool ogniRiga : {true, false}) {
    std::vector<double> qt, tempi;
    int righe = 0;
    for (int i = 0; i < giri; ++i) {
      const TempiAvvio a = avvio(programma, dati, ogniRiga);
      if (a.finestra < 0) {
        std::fprintf(stderr, "the start-up stopped\n");
        return 1;
      }
      qt.push_back(a.qt);
      tempi.push_back(a.finestra);
      righe = a.righe;
    }
    std::sort(tempi.begin(), tempi.end());
    mediana = tempi[giri / 2];
    std::printf("launch to a filled window, columns measured on %s: median of %d %.0f ms (min %.0f, max %.0f; "
                "Qt up after %.0f ms; list rows %d)\n",
                ogniRiga ? "every row (before)" : "the first rows", giri, mediana, tempi.front(), tempi.back(),
                misure::mediana(qt), righe);
  }
  std::printf("target (launch to a filled window under 500 ms): %s\n", mediana < 500 ? "met" : "NOT met");
  return 0;
}
