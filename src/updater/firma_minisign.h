#pragma once

#include <QByteArray>
#include <QString>

#include "esito.h"

namespace brivanto {

// A minisign public key: the 8 bytes of its id and its 32-byte Ed25519 key.
struct ChiavePubblica {
  QByteArray id;
  QByteArray chiave;
};

// Reads a minisign public key file (an "untrusted comment:" line, then the
// key in base64) or the base64 line alone.
Esito<ChiavePubblica> leggiChiavePubblica(const QString& testo);

// Checks a detached minisign signature (the text of a .minisig file) of
// `dati`: the key id, the Ed25519 signature of the data (or of their
// BLAKE2b-512 hash, minisign's default) and the signature of the trusted
// comment. The reason in Italian when any of them fails.
EsitoSemplice verificaFirma(const QByteArray& dati, const QByteArray& firma, const ChiavePubblica& chiave);

}  // namespace brivanto
