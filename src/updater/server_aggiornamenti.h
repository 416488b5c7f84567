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

// The address of a file of a release: base + product folder + "/" + name.
QUrl indirizzoFile(const QUrl& base, const QString& percorsoServer, const QString& nome);

// The reachability probe: lastver.txt not blank and no error page.
bool sondaAccettata(const QString& testo);

// The first checks of the downloads, in bytes: the download probe must be
// longer than minimoSonda, each package at least its minimum.
inline constexpr qint64 minimoSonda = 1'000'000;
qint64 minimoPacchetto(const QString& nome);

}  // namespace brivanto
