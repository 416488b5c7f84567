#pragma once

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "finestra_live_update.h"
#include "live_update.h"
#include "log_live_update.h"
#include "orologio.h"
#include "postazione.h"
#include "versione_programma.h"
#include "registri.h"
#include "rilascio_prova.h"
#include "server_aggiornamenti_finto.h"

namespace brivanto {
class ArchivioZip;
class ClienteHttpCurl;
}

namespace brivanto::test {

// The window as a list of what it was told.
class FinestraLiveUpdateRegistrata final : public FinestraLiveUpdate {
 public:
  void mostraPasso(PassoLiveUpdate passo, const EtichettaPasso& e) override;
  void mostraAvanzamento(int valore) override { avanzamenti << valore; }
  void mostraContatore(const QString& testo) override { contatori << testo; }
  void mostraDidascalia(const QString& testo) override { didascalie << testo; }
  void cursoreAttesa(bool) override {}
  void pausa(int secondi) override {
    secondiPausa += secondi;
    if (mentrePausa) mentrePausa();
  }
  void segnaleAcustico() override { ++segnali; }
  void cedi() override { ++cessioni; }

  QStringList passi;  // "<label>: <text>", in order
  QList<int> avanzamenti;
  QStringList didascalie;
  QStringList contatori;
  int cessioni = 0;
  int secondiPausa = 0;
  int segnali = 0;
  std::function<void()> mentrePausa;  // what the user does while the run waits
};

// The files the old installation holds, by name.
QMap<QString, QByteArray> installazioneVecchia();

// The files of a program folder by name, the updater's own folders and its
// configuration left out.
QMap<QString, QByteArray> fileInstallati(const QString& cartella);

// The names the release brings, by name.
QMap<QString, QByteArray> installazioneNuova(const RilascioProva& rilascio);

// The database of a data folder: its version, its tables, and on SQLite
// what integrity_check says ("ok" on a server).
struct StatoDatabase {
  QString versione;
  QStringList tabelle;
  QString integrita;
};

// A Brivanto installed in a folder of its own, with a data folder whose
// database (of the engine under test) has its tables, an update server on
// 127.0.0.1 that publishes `rilascio` under /LiveUpdate/, and the updater's
// configuration pointing its three servers at it.
struct ImpiantoProva {
  // `https`: the update server speaks TLS (ServerAggiornamentiFinto).
  explicit ImpiantoProva(bool https = false);
  ~ImpiantoProva();

  QString cartellaProgramma() const { return programma.path(); }
  // The three bases, in order; a base that is "" points to a closed port.
  void configuraServer(const QStringList& basi);
  void pubblica() { rilascio.pubblica(server, QStringLiteral("/LiveUpdate/")); }
  // A run of the updater through the window recorder, with the real HTTP
  // client and zip adapter.
  std::unique_ptr<LiveUpdate> aggiornatore(const QString& rigaComando = {});
  // Runs start and update; the exit code, or -1 when the start refused.
  int esegui(const QString& rigaComando = {});
  QString testoLog() const;
  StatoDatabase statoDatabase();
  // The bytes of the SQLite database file.
  QByteArray fileDatabase() const;
  // The database at version 3.00.000, and a release whose script raises it
  // to 9.00.000 through a table of its own (provaRilascio); `guasta` puts
  // a failing statement third in the section.
  void conScript(bool guasta = false);
  QStringList programmiAvviati;
  // The program is started for real (avviaProgramma); otherwise its start
  // is only recorded, and succeeds.
  bool avvioReale = false;
  // Each download's deadline, as the updater takes it.
  int scadenzaMinima = scadenzaMinimaDownload;
  qint64 byteAlSecondo = byteAlSecondoDownload;

  CartellaDiProva dati{versioneProgramma()};
  QTemporaryDir programma;
  ServerAggiornamentiFinto server;
  RilascioProva rilascio;
  RegistroInterazione interazione;
  AzioniRegistrate azioni;
  OrologioFisso orologio{QDateTime(QDate(2020, 3, 5), QTime(10, 15, 2))};
  PostazioneFissa postazione{4242, QStringLiteral("UFFICIO 2")};
  FinestraLiveUpdateRegistrata finestra;
  std::unique_ptr<ClienteHttpCurl> http;
  std::unique_ptr<ArchivioZip> zip;  // libzip's, unless a test puts another
};

// A database of the program's schema at `versione`, the staging folder of
// an unpacked database package, and the window and log the database step
// reports to (the lines it logs in `righeLog`).
struct PassoDatabaseProva {
  explicit PassoDatabaseProva(const QString& versione);
  // Writes a file of the package, its lines ended by CR LF.
  void scrivi(const QString& nome, const QStringList& righe);
  // The first column of the query's rows, joined by ",".
  QString righe(const QString& sql);

  DatabaseDiProva d;
  QTemporaryDir cartella;
  FinestraLiveUpdateRegistrata finestra;
  OrologioFisso orologio{QDateTime(QDate(2020, 3, 5), QTime(10, 15, 2))};
  LogLiveUpdate log{orologio};
  QStringList righeLog;
};

}  // namespace brivanto::test
