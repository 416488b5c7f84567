#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "esito.h"

namespace brivanto {

// One package of a release as the manifest describes it: its size, its
// SHA-256 (64 lower-case hexadecimal digits) and the names of the files it
// holds.
struct PacchettoManifesto {
  QString nome;
  qint64 dimensione = 0;
  QByteArray sha256;
  QStringList file;
};

// The manifest of a release, manifest.txt beside its packages, signed by
// the maker (manifest.txt.minisig). One statement a line:
//   prodotto brivanto/linux
//   versione 3.01.000
//   pacchetto EXE.ZIP 1400000 <sha256>
//   file EXE.ZIP Brivanto
// Blank lines and lines that begin with "#" are passed over.
struct Manifesto {
  QString prodotto;
  QString versione;
  QList<PacchettoManifesto> pacchetti;

  const PacchettoManifesto* pacchetto(const QString& nome) const;
};

// Reads a manifest; any line it does not understand refuses it whole.
Esito<Manifesto> leggiManifesto(const QByteArray& testo);

// The downloaded package has exactly the size and the SHA-256 the manifest
// gives it.
EsitoSemplice verificaPacchetto(const QString& file, const PacchettoManifesto& atteso);

}  // namespace brivanto
