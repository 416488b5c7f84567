#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "esito.h"

namespace brivanto {

// The number of a workstation's identity text (the 32 hexadecimal digits of
// a machine id): its four 32-bit words folded into one, read as a signed
// number and made positive. Always between 0 and 2147483647; 0 when the text
// holds no identity.
qint32 serialeDaIdentita(const QByteArray& identita);

// This system's volume serial: the number of the machine id kept under the
// root folder `radice` (etc/machine-id, else var/lib/dbus/machine-id). When
// it reads as 0 the system's own root "/" is tried; 0 when both fail.
qint32 serialeVolume(const QString& radice);

// The identity the program keeps for a PC without a machine id, in the
// file "postazione.id" of the data folder: 32 hexadecimal digits drawn at
// random the first time (or when the file no longer holds an identity),
// read as serialeDaIdentita reads a machine id. Each PC has its data
// folder, so each has its own number.
struct IdentitaConservata {
  qint32 seriale = 0;
  QString file;
  bool nuova = false;  // made by this call
};
Esito<IdentitaConservata> identitaConservata(const QString& cartellaDati);

// The name of this computer, at most 31 characters.
QString nomeComputer();

// Who this workstation is to the other PCs: the number it writes in the
// online-users table and in the record locks, and its name.
class Postazione {
 public:
  virtual ~Postazione() = default;
  virtual qint32 serialeVolume() const = 0;
  virtual QString nomeComputer() const = 0;
};

class PostazioneDiSistema final : public Postazione {
 public:
  qint32 serialeVolume() const override { return brivanto::serialeVolume(QStringLiteral("/")); }
  QString nomeComputer() const override { return brivanto::nomeComputer(); }
};

}  // namespace brivanto
