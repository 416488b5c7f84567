/*
 * Turns a machine id into a positive 32-bit serial, and keeps a randomly drawn identity in a file
 * for a PC that needs its own. The id files under a root, the stored file and the fresh digits all
 * pass through serialeDaIdentita, so one text gives one number wherever it comes from. Zero stands
 * for no identity throughout and is what sends a search on to its next source.
 */
#include "postazione.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace brivanto {

namespace {

constexpr qint64 massimoLong = 2147483647;

qint32 serialeSotto(const QString& radice) {
  const QDir dir(radice);
  for (const char* file : {"etc/machine-id", "var/lib/dbus/machine-id"}) {
    QFile f(dir.filePath(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const qint32 seriale = serialeDaIdentita(f.readAll());
    if (seriale != 0) return seriale;
  }
  return 0;
}

}  // namespace

qint32 serialeDaIdentita(const QByteArray& identita) {
  const QByteArray cifre = identita.trimmed();
  if (cifre.isEmpty() || cifre.size() % 8 != 0) return 0;
  quint32 piegato = 0;
  for (qsizetype i = 0; i < cifre.size(); i += 8) {
    bool ok = false;
    // Words are folded by XOR: "0000000100000003" gives 1 ^ 3 = 2. Equal words cancel out, so
    // well-formed digits can also give 0.
    piegato ^= cifre.mid(i, 8).toUInt(&ok, 16);
    if (!ok) return 0;
  }
  // Made positive in 64 bits: the smallest Long has no positive twin, so it
  // takes the largest.
  const qint64 positivo = qAbs(qint64(qint32(piegato)));
  return qint32(qMin(positivo, massimoLong));
}

qint32 serialeVolume(const QString& radice) {
  const qint32 seriale = serialeSotto(radice);
  return seriale != 0 ? seriale : serialeSotto(QStringLiteral("/"));
}

Esito<IdentitaConservata> identitaConservata(const QString& cartellaDati) {
  IdentitaConservata identita{0, QDir(cartellaDati).filePath(QStringLiteral("postazione.id")), false};
  if (QFile letto(identita.file); letto.open(QIODevice::ReadOnly)) identita.seriale = serialeDaIdentita(letto.read(64));
  if (identita.seriale != 0) return identita;
  QByteArray cifre;
  // Empty text reads as 0, so the loop draws at least once, and again should the four words fold
  // to 0.
  while (serialeDaIdentita(cifre) == 0) {
    cifre.clear();
    for (int i = 0; i < 4; ++i)
      cifre += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
  }
  // QSaveFile replaces the old file only at commit, so a failed write leaves that file as it was.
  QSaveFile file(identita.file);
  if (!file.open(QIODevice::WriteOnly) || file.write(cifre + '\n') < 0 || !file.commit())
    return Esito<IdentitaConservata>::fallito(
        QStringLiteral("Impossibile scrivere l'identità della postazione nel file %1: %2.").arg(identita.file, file.errorString()));
  identita.seriale = serialeDaIdentita(cifre);
  identita.nuova = true;
  return identita;
}

QString nomeComputer() { return QSysInfo::machineHostName().left(31); }

}  // namespace brivanto
