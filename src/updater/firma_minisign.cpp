/*
 * Reads minisign public keys and checks detached signatures with libsodium. A key is decoded by
 * leggiChiavePubblica() into its id and key bytes, which verificaFirma() then uses for two checks:
 * one on the data, one on the signature together with its trusted comment. Both must pass.
 */
#include "firma_minisign.h"

#include <QList>
#include <sodium.h>

namespace brivanto {

namespace {

EsitoSemplice rifiutata(const QString& perche) {
  return EsitoSemplice::fallito(QStringLiteral("La firma del manifesto non è valida: ") + perche + u'.');
}

// The base64 text of a line, strictly decoded; empty when it is not base64.
QByteArray base64(const QByteArray& riga) {
  // Trimming removes the carriage return of a Windows line end, which strict decoding would
  // reject. The empty result of a failure is caught by the callers' length checks.
  const auto decodifica = QByteArray::fromBase64Encoding(riga.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  return decodifica ? *decodifica : QByteArray();
}

// libsodium is given no length for the signature or the key: they must hold 64 and 32 bytes.
bool firmaValida(const QByteArray& firma, const QByteArray& messaggio, const QByteArray& chiave) {
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(firma.constData()),
                                     reinterpret_cast<const unsigned char*>(messaggio.constData()),
                                     static_cast<unsigned long long>(messaggio.size()),
                                     reinterpret_cast<const unsigned char*>(chiave.constData())) == 0;
}

QByteArray blake2b512(const QByteArray& dati) {
  // The maximum length is 64 bytes, the 512 bits of the hash.
  QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), static_cast<size_t>(hash.size()),
                     reinterpret_cast<const unsigned char*>(dati.constData()), static_cast<unsigned long long>(dati.size()),
                     nullptr, 0);
  return hash;
}

}  // namespace

Esito<ChiavePubblica> leggiChiavePubblica(const QString& testo) {
  QStringList righe = testo.split(u'\n', Qt::SkipEmptyParts);
  if (!righe.isEmpty() && righe.first().startsWith(QLatin1String("untrusted comment:"))) righe.removeFirst();
  const QByteArray chiave = righe.isEmpty() ? QByteArray() : base64(righe.first().toLatin1());
  // 42 bytes are 2 of algorithm, 8 of id and 32 of key, the parts cut out below.
  if (chiave.size() != 42 || !chiave.startsWith("Ed"))
    return Esito<ChiavePubblica>::fallito(QStringLiteral("La chiave pubblica degli aggiornamenti non è leggibile."));
  return ChiavePubblica{chiave.mid(2, 8), chiave.mid(10)};
}

EsitoSemplice verificaFirma(const QByteArray& dati, const QByteArray& firma, const ChiavePubblica& chiave) {
  // sodium_init() returns 1 when the library is already initialised, so only a negative value is a
  // failure.
  if (sodium_init() < 0) return rifiutata(QStringLiteral("libreria crittografica non disponibile"));
  // "untrusted comment: ...", the signature, "trusted comment: ...", the
  // signature of the comment.
  const QList<QByteArray> righe = firma.split('\n');
  if (righe.size() < 4 || !righe[0].startsWith("untrusted comment:") || !righe[2].startsWith("trusted comment: "))
    return rifiutata(QStringLiteral("il file della firma non è nel formato minisign"));
  const QByteArray corpo = base64(righe[1]);
  const QByteArray globale = base64(righe[3]);
  // 74 bytes are 2 of algorithm, 8 of key id and 64 of signature, so segno below has the length
  // firmaValida() needs.
  if (corpo.size() != 74 || globale.size() != crypto_sign_BYTES)
    return rifiutata(QStringLiteral("il file della firma non è nel formato minisign"));
  const QByteArray algoritmo = corpo.left(2);
  if (algoritmo != "Ed" && algoritmo != "ED") return rifiutata(QStringLiteral("algoritmo sconosciuto"));
  if (corpo.mid(2, 8) != chiave.id) return rifiutata(QStringLiteral("è stata fatta con un'altra chiave"));
  const QByteArray segno = corpo.mid(10);
  // "ED" signs the hash of the data, "Ed" the data itself; checking the wrong one would refuse a
  // good signature.
  if (!firmaValida(segno, algoritmo == "ED" ? blake2b512(dati) : dati, chiave.chiave))
    return rifiutata(QStringLiteral("il manifesto non è quello firmato"));
  // sizeof counts the closing null: 18 - 1 skips the 17 characters of the prefix.
  QByteArray commento = righe[2].mid(int(sizeof "trusted comment: ") - 1);
  // Only the carriage return goes; other trailing blanks belong to the signed comment.
  if (commento.endsWith('\r')) commento.chop(1);
  // The signed text is the 64 signature bytes followed by the comment, which ties the comment to
  // this signature: one taken from another file fails.
  if (!firmaValida(globale, segno + commento, chiave.chiave))
    return rifiutata(QStringLiteral("il commento della firma è stato alterato"));
  return riuscito();
}

}  // namespace brivanto
