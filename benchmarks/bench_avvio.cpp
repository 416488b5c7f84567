// How long the program takes from its launch to a filled main window in
// use, on the large demo data (1,250 collaborators, 5,000 contracts). Each
// round starts a new process (this program again, which then runs Brivanto
// as its main() does, with the real message boxes and HTTP clients): the
// time runs from the moment before it is launched, so it holds loading the
// program and its libraries, Qt's start, the main window's construction and
// its whole start-up, until the window is enabled and drawn with its list
// and nothing modal stands in front of it. The data are a copy whose backup
// is not due and whose privacy notice is accepted, so no dialog should wait
// for a person; one that comes all the same (the question about contracts
// that end within 30 days, in December) is closed at once with Esc, the
// answer that changes nothing, named on the error output and counted. Every
// start asks the update server of its settings for the latest
// release, over HTTP with its time-outs and pause. Three cases:
// - "avvio": an update server of ours that answers at once (the program is
//   up to date: the round also waits for the check to store that, untimed,
//   and fails when it does not);
// - "avvio senza rete": one that takes the connection and never answers,
//   as a network that hangs (the round ends the program while the check
//   still waits, and times the close apart);
// - "avvio con presenze da ritirare": the first case, with a contract line
//   deleted here and still published on a web attendance service of ours
//   that takes the request to withdraw it and never answers; the round
//   waits, untimed, until the service holds the request, then closes the
//   program, and fails when the line was marked withdrawn.
// Prints each median, in milliseconds, to Qt's start, to the window in use
// and of the close.
// Target: a window in use under half a second from launch, in every case.
//
// Usage: bench_avvio [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds the large
// demo data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute). --size
// runs N rounds of each in place of 7.
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "dati_bench.h"
#include "frm_main_new.h"
#include "impostazioni.h"
#include "memoria_processo.h"
#include "misure.h"
#include "modello_contratti.h"
#include "porte_desktop.h"
#include "programma.h"
#include "servizio_presenze_finto.h"
#include "versione_programma.h"

namespace {

using namespace brivanto;

// The web id of the line to withdraw.
constexpr qint64 idPresenzeDaRitirare = 99001;

// Runs statements on the database of the data folder, one connection for
// them; the first value of the last one, or none when one failed.
std::optional<QString> sulDatabase(const QString& dati, const std::vector<std::pair<QString, QVariantList>>& comandi) {
  std::optional<QString> valore = QString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(QDir(dati).filePath(nomeFileDatabase));
    if (!db.open()) valore.reset();
    for (const auto& [sql, valori] : comandi) {
      if (!valore) break;
      QSqlQuery q(db);
      if (!q.prepare(sql)) {
        valore.reset();
        break;
      }
      for (const QVariant& v : valori) q.addBindValue(v);
      if (!q.exec()) valore.reset();
      else if (q.next()) valore = q.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench"));
  return valore;
}

// The settings a club has after its first days: the backup of today taken,
// the privacy notice accepted, the tips and the first-use help put away;
// the update server and the web attendance service. With `daRitirare` the
// first contract line is deleted here and still published on the service.
bool preparaDati(const QString& dati, const QString& serverAggiornamenti, const QString& servizioPresenze,
                 bool daRitirare) {
  const QString oggi = QDate::currentDate().toString(Qt::ISODate);
  std::vector<std::pair<QString, QVariantList>> comandi;
  const std::pair<const char*, QString> valori[] = {
      {"LASTBAK", oggi},   {"OPZ_GDPR1", oggi},  {"OPZ_GDPR2", oggi},  {"OPZ_TIPS", "0"},
      {"OPZ_NOHELP", "1"}, {"OPZ_LASTUPD", ""}, {"OPZ_URLUPDATE", serverAggiornamenti},
      {"OPZ_URLUPDATE2", serverAggiornamenti}, {"OPZ_URLPRESENZE", servizioPresenze}};
  for (const auto& [chiave, valore] : valori) {
    comandi.push_back({QStringLiteral("delete from setup where chiave = ?"), {QLatin1String(chiave)}});
    comandi.push_back(
        {QStringLiteral("insert into setup (chiave, valore) values (?, ?)"), {QLatin1String(chiave), valore}});
  }
  comandi.push_back({QStringLiteral("update qualContr set idPresenze = 0 where deleted = 1"), {}});
  if (daRitirare)
    comandi.push_back({QStringLiteral("update qualContr set deleted = 1, okWeb = 1, idPresenze = ? where id = "
                                      "(select min(id) from qualContr)"),
                       {idPresenzeDaRitirare}});
  return sulDatabase(dati, comandi).has_value();
}

// The system's monotonic clock, which every process reads alike, in
// nanoseconds.
qint64 adessoNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A line from the parent on the standard input, without waiting for it.
bool rigaDalPadre() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  char c = 0;
  return poll(&p, 1, 0) > 0 && read(STDIN_FILENO, &c, 1) == 1;
}

// What the launched process watches, a millisecond at a time, while the
// program runs: the modal windows it answers, the window in use, the close.
struct Sorveglianza {
  bool attesa = false;          // waits for the update check's answer to be told
  bool attesaPresenze = false;  // and for the parent's word
  qint64 pronta = 0, chiusura = 0;
  int righe = 0, finestreModali = 0;
  QWidget* modale = nullptr;
  bool presenzeChieste = false;
  QDeadlineTimer limite;

  // A modal window is named when it comes, and closed with Esc as soon as
  // it is on screen.
  bool rispondiAllaModale() {
    QWidget* davanti = QApplication::activeModalWidget();
    if (!davanti) return false;
    if (davanti != modale) {
      modale = davanti;
      ++finestreModali;
      const auto* box = qobject_cast<QMessageBox*>(davanti);
      std::fprintf(stderr, "modal window during the round: %s\n",
                   qUtf8Printable(box ? box->text() : davanti->windowTitle()));
    } else if (auto* dialogo = qobject_cast<QDialog*>(davanti)) {
      dialogo->reject();
    }
    return true;
  }

  // Once the window is in use: its clock and rows; then, the waits over,
  // the close. True when the window is closed.
  bool guarda() {
    if (rispondiAllaModale()) return false;
    frmMainNEW* finestra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmMainNEW*>(w)) finestra = f;
    if (!finestra || !finestra->isEnabled() || !finestra->isVisible()) return false;
    if (pronta == 0) {
      finestra->repaint();
      pronta = adessoNs();
      righe = finestra->modello().rowCount();
      limite = QDeadlineTimer(10000);
    }
    presenzeChieste = presenzeChieste || (attesaPresenze && rigaDalPadre());
    const Avvio& avvio = finestra->avvio();
    const bool detto = !avvio.controlloAggiornamenti().inCorso() && !avvio.daComunicare();
    if (attesa && (!detto || (attesaPresenze && !presenzeChieste)) && !limite.hasExpired()) return false;
    const qint64 inizio = adessoNs();
    finestra->close();
    chiusura = adessoNs() - inizio;
    return true;
  }
};

// The launched process: the heap and Qt's start as the program's, then
// Brivanto as its main() runs it, on the data folder of BRIVANTO_DIR,
// watched. Writes the clock when Qt was up and when the window was in use,
// the close's time, the list's rows and the modal windows answered.
int avvioFiglio(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  const qint64 qt = adessoNs();
  Sorveglianza s;
  s.attesa = argv[2][0] == '1';
  s.attesaPresenze = argv[3][0] == '1';
  QTimer sorveglianza;
  sorveglianza.setInterval(1);
  QObject::connect(&sorveglianza, &QTimer::timeout, [&] {
    if (s.guarda()) sorveglianza.stop();
  });
  sorveglianza.start();
  PorteDesktop p(Impostazioni().opzTimeoutWeb);
  const int esito = eseguiBrivanto(p.sessione, p.interazione, p.azioni, p.http, p.clientiHttp, p.zip, p.posta);
  if (esito != 0 || s.pronta == 0) return 1;
  std::printf("%lld %lld %lld %d %d\n", static_cast<long long>(qt), static_cast<long long>(s.pronta),
              static_cast<long long>(s.chiusura), s.righe, s.finestreModali);
  std::fflush(stdout);
  return 0;
}

struct TempiAvvio {
  double qt = -1, finestra = -1, chiusura = -1;  // milliseconds
  int righe = 0, finestreModali = 0;
};

// One start of the program in a new process, the parent's event loop
// running meanwhile (the servers of ours live in it). With `presenze`, the
// child hears when that service holds a request.
TempiAvvio avvio(const QString& programma, const QString& dati, bool attesa,
                 const test::ServizioPresenzeFinto* presenze) {
  QProcess figlio;
  figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("BRIVANTO_DIR"), dati);
  figlio.setProcessEnvironment(ambiente);
  QEventLoop ciclo;
  QObject::connect(&figlio, &QProcess::finished, &ciclo, &QEventLoop::quit);
  QObject::connect(&figlio, &QProcess::errorOccurred, &ciclo, &QEventLoop::quit);
  QTimer parola;
  QObject::connect(&parola, &QTimer::timeout, [&] {
    if (presenze->richieste.isEmpty()) return;
    figlio.write("1\n");
    parola.stop();
  });
  const qint64 lancio = adessoNs();
  figlio.start(programma, {QStringLiteral("--figlio"), attesa ? QStringLiteral("1") : QStringLiteral("0"),
                           presenze ? QStringLiteral("1") : QStringLiteral("0")});
  if (presenze) parola.start(2);
  ciclo.exec();
  if (figlio.state() != QProcess::NotRunning || figlio.exitStatus() != QProcess::NormalExit || figlio.exitCode() != 0)
    return {};
  const QStringList parti = QString::fromLatin1(figlio.readAllStandardOutput()).simplified().split(u' ');
  if (parti.size() != 5) return {};
  return {double(parti[0].toLongLong() - lancio) / 1e6, double(parti[1].toLongLong() - lancio) / 1e6,
          double(parti[2].toLongLong()) / 1e6, parti[3].toInt(), parti[4].toInt()};
}

struct Caso {
  const char* nome;
  const char* descrizione;
  const test::ServizioPresenzeFinto& aggiornamenti;
  const test::ServizioPresenzeFinto& presenze;
  bool daRitirare;
};

// What a round must leave: the update check's finding stored when its
// server answered, not otherwise; the line to withdraw still published, its
// request held by the service. Empty when it did; else what went wrong.
QString verificaGiro(const Caso& caso, bool rete, const QString& dati) {
  const std::optional<QString> ultimo = sulDatabase(
      dati, {{QStringLiteral("select valore from setup where chiave = 'OPZ_LASTUPD'"), {}}});
  if ((ultimo == QDate::currentDate().toString(Qt::ISODate)) != rete)
    return rete ? QStringLiteral("the update check was not stored") : QStringLiteral("an update check was stored");
  if (!caso.daRitirare) return {};
  const std::optional<QString> pubblicate = sulDatabase(
      dati, {{QStringLiteral("select count(*) from qualContr where deleted = 1 and idPresenze = ?"),
              {idPresenzeDaRitirare}}});
  if (pubblicate != QLatin1String("1")) return QStringLiteral("the line without an answer was marked withdrawn");
  for (const auto& r : caso.presenze.richieste)
    if (r.percorso == QLatin1String("/setContratto.php")) return {};
  return QStringLiteral("the attendance service was not asked");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && qstrcmp(argv[1], "--figlio") == 0) return avvioFiglio(argc, argv);
  const int giri = misure::dimensione(argc, argv, 7);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ServizioPresenzeFinto risponde, muto, presenze, presenzeMute;
  risponde.file[QStringLiteral("brivanto/linux/lastver.txt")] = versioneProgramma().toUtf8() + "|";
  for (test::ServizioPresenzeFinto* s : {&muto, &presenzeMute}) {
    s->guasto = test::ServizioPresenzeFinto::Guasto::lento;
    s->ritardoMs = 24 * 3600 * 1000;
  }
  const Caso casi[] = {
      {"avvio", "update server answering", risponde, presenze, false},
      {"avvio senza rete", "update server never answering", muto, presenze, false},
      {"avvio con presenze da ritirare",
       "update server answering, a deleted line to withdraw from an attendance service that never answers", risponde,
       presenzeMute, true}};
  const QString programma = QCoreApplication::applicationFilePath();
  for (const Caso& caso : casi) {
    const bool rete = &caso.aggiornamenti == &risponde;
    std::vector<double> qt, tempi, chiusure;
    int righe = 0, finestreModali = 0;
    const qsizetype richiesteAggiornamenti = caso.aggiornamenti.richieste.size();
    const qsizetype richiestePresenze = caso.presenze.richieste.size();
    for (int i = 0; i < giri; ++i) {
      // The check of each round stores its own finding.
      if (!preparaDati(dati, caso.aggiornamenti.base(), caso.presenze.base(), caso.daRitirare)) {
        std::fprintf(stderr, "settings not written\n");
        return 1;
      }
      const TempiAvvio a = avvio(programma, dati, rete, caso.daRitirare ? &caso.presenze : nullptr);
      if (a.finestra < 0 || a.righe == 0) {
        std::fprintf(stderr, "%s: the start-up stopped or filled no list\n", caso.nome);
        return 1;
      }
      if (const QString errore = verificaGiro(caso, rete, dati); !errore.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", caso.nome, qUtf8Printable(errore));
        return 1;
      }
      qt.push_back(a.qt);
      tempi.push_back(a.finestra);
      chiusure.push_back(a.chiusura);
      righe = a.righe;
      finestreModali += a.finestreModali;
    }
    std::printf("%s: launch to the window in use, median of %d, %.0f ms (min %.0f, max %.0f; Qt up after %.0f ms; "
                "list rows %d; modal windows answered %d); close %.0f ms; requests to the update server %lld, to "
                "the attendance service %lld\n",
                caso.descrizione, giri, misure::mediana(tempi), *std::min_element(tempi.begin(), tempi.end()),
                *std::max_element(tempi.begin(), tempi.end()), misure::mediana(qt), righe, finestreModali,
                misure::mediana(chiusure),
                static_cast<long long>(caso.aggiornamenti.richieste.size() - richiesteAggiornamenti),
                static_cast<long long>(caso.presenze.richieste.size() - richiestePresenze));
    misure::stampaMisura(caso.nome, tempi, "ms", 500);
  }
  return 0;
}
