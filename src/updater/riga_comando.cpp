/*
 * Reads the updater's switches out of its command line and builds the window's caption from that
 * line or from a product's key.
 */
#include "riga_comando.h"

namespace brivanto {

RigaComando leggiRigaComando(const QString& testo) {
  RigaComando r;
  r.testo = testo;
  const QString maiuscolo = testo.toUpper();
  // The whole text must match, blanks included: "auto" sets this flag, "AUTO /NOMSG" sets only
  // senzaMessaggio.
  r.automatico = maiuscolo == QLatin1String("AUTO");
  r.senzaControlli = maiuscolo.contains(QLatin1String("/NOOCX"));
  r.senzaMessaggio = maiuscolo.contains(QLatin1String("/NOMSG"));
  r.barra = testo.contains(u'|');
  return r;
}

QString didascaliaAvvio(const RigaComando& riga, const QString& versione) {
  return didascaliaProdotto(riga.testo.trimmed().toUpper(), versione);
}

QString didascaliaProdotto(const QString& chiave, const QString& versione) {
  return QStringLiteral("LiveUpdate %1 [V.%2]").arg(chiave, versione);
}

}  // namespace brivanto
