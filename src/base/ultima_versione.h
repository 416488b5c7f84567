#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace brivanto {

// An address of the update servers as it is asked: over HTTPS, a plain
// http:// address being upgraded, unless the server is on this machine.
QUrl indirizzoSicuro(QUrl indirizzo);

// The fields of the update server's announcement lastver.txt, separated by
// "|": the release's version (M.mm.rrr) at the start of the first, then the
// changes it brings. None for a text that is blank, an HTML page or "page
// not found", or that begins with no version.
std::optional<QStringList> campiUltimaVersione(const QString& testo);

// The version the fields announce: "2.12.000" of "2.12.000 (beta)".
QString versioneAnnunciata(const QStringList& campi);

}  // namespace brivanto
