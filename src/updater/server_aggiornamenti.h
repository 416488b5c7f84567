#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace brivanto {

// One update server: the label the window shows and the base address its
// product folders lie under.
struct ServerAggiornamenti {
  QString etichetta;
  QUrl base;
};

// The configuration file beside the updater that names the servers.
inline const QString fileConfigurazioneServer = QStringLiteral("ZEMOliveUpdate.conf");

// The update servers in the order they are tried: SERVER-K, SERVER-P and
// SERVER-R, each with the address its line of the configuration file gives
// (section [server], e.g. "SERVER-K=https://update.brivanto.it/LiveUpdate/"),
// else the maker's own. Every address is asked over HTTPS (indirizzoSicuro).
QList<ServerAggiornamenti> leggiServer(const QString& fileConfigurazione);


// The reachability probe: lastver.txt not blank and no error page.
bool sondaAccettata(const QString& testo);

// The first checks of the downloads, in bytes: the download probe must be
// longer than minimoSonda, each package at least its minimum.
inline constexpr qint64 minimoSonda = 1'000'000;
// The download probe's deadline is that of a download of this many bytes,
// a few times its minimum, and not of the most it may weigh: a server that
// trickles it cannot hold the choice of a server for long (64 MB at the
// slowest line would be 23 minutes).
inline constexpr qint64 misuraScadenzaSonda = 4'000'000;
qint64 minimoPacchetto(const QString& nome);

// The seconds a download of at most `byte` bytes may take whole: a floor
// (`minimo`, 60 unless told) and the time its bytes need at 50 kB/s, the
// slowest line an update is expected on. A server that trickles its bytes
// cannot keep the update going for as long as it likes.
inline constexpr int scadenzaMinimaDownload = 60;
inline constexpr qint64 byteAlSecondoDownload = 50'000;
int scadenzaDownload(qint64 byte, int minimo = scadenzaMinimaDownload, qint64 byteAlSecondo = byteAlSecondoDownload);

}  // namespace brivanto
