#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace brivanto {

// An address of the update servers as it is asked: over HTTPS, a plain
// http:// address being upgraded, unless its host is a loopback IP address
// of this machine (127.0.0.0/8, ::1). A name is never taken for this
// machine: "127.example.com" is upgraded like any other.
QUrl indirizzoSicuro(QUrl indirizzo);

// Where this build's releases lie under an update server's base address:
// the product's folder and, in it, the platform's. The program's update
// check and the updater read lastver.txt from the same place.
inline const QString cartellaProdottoRilasci = QStringLiteral("brivanto");
inline const QString piattaformaRilasci = QStringLiteral("linux");

// The address of a file of a release folder (`percorso`, "brivanto/linux")
// under a server's base address, asked over HTTPS (indirizzoSicuro).
QUrl indirizzoFileRilascio(QUrl base, const QString& percorso, const QString& nome);

// The fields of the update server's announcement lastver.txt, separated by
// "|": the release's version (M.mm.rrr) at the start of the first, then the
// changes it brings. None for a text that is blank, an HTML page or "page
// not found", or that begins with no version.
std::optional<QStringList> campiUltimaVersione(const QString& testo);

// The version the fields announce: "2.12.000" of "2.12.000 (beta)".
QString versioneAnnunciata(const QStringList& campi);

}  // namespace brivanto
