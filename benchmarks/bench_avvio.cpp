// How long the program takes from its start to a filled main window on the
// large demo data (1,250 collaborators, 5,000 contracts): the main window is
// built and runs its whole start-up, as the program does, then draws itself.
// The data are a copy whose backup is not due and whose privacy notice is
// accepted, so no dialog waits for a person; the update server is not
// reached (only this machine answers). Prints every round and the median,
// in milliseconds, as the window is and with the list's columns measured on
// every row, as they were before. Target: under half a second.
//
// Usage: bench_avvio [DEMO_FOLDER]. DEMO_FOLDER holds the large demo data
// ("genera_dati_demo <folder> --grande"); its database is copied first.
// Without it the data are made anew (about half a minute).
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "frm_main_new.h"
#include "modello_contratti.h"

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

// One start of the program: from the window's construction to the window
// drawn with its list; the shut-down follows, untimed.
double avvio(const QString& dati, bool ogniRiga, int& righe) {
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  c.sessione.debugAttivo = true;
  QElapsedTimer tempo;
  tempo.start();
  frmMainNEW finestra(c.contesto());
  if (ogniRiga)
    for (QTableView* vista : finestra.findChildren<QTableView*>())
      vista->horizontalHeader()->setResizeContentsPrecision(-1);
  if (!finestra.avvia()) return -1;
  finestra.repaint();
  QApplication::processEvents();
  const double ms = double(tempo.nsecsElapsed()) / 1e6;
  righe = int(finestra.modello().rowCount());
  finestra.close();
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  if (!preparaImpostazioni(dati)) {
    std::fprintf(stderr, "settings not written\n");
    return 1;
  }
  for (const bool ogniRiga : {true, false}) {
    std::vector<double> tempi;
    int righe = 0;
    for (int i = 0; i < giri; ++i) {
      const double ms = avvio(dati, ogniRiga, righe);
      if (ms < 0) {
        std::fprintf(stderr, "the start-up stopped\n");
        return 1;
      }
      tempi.push_back(ms);
    }
    std::sort(tempi.begin(), tempi.end());
    std::printf("start-up to a filled window, columns measured on %s: median of %d %.0f ms (min %.0f, max %.0f; "
                "list rows %d)\n",
                ogniRiga ? "every row (before)" : "the first rows", giri, tempi[giri / 2], tempi.front(),
                tempi.back(), righe);
  }
  return 0;
}
