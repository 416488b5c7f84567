#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "certificazioni.h"
#include "contesto_di_prova.h"
#include "schede_cu.h"

// A club with one withholding agent (two centres of one tax code) and the
// receipts of 2019 of a few collaborators, for the CU screen's tests.
namespace brivanto::test {

// Records which registry form the CU screen asked for.
struct SchedeRegistrate final : SchedeAnagraficheCU {
  void apriCollaboratore(qint64 idDip) override { collaboratori << idDip; }
  void apriCentri(qint64 idCentro) override { centri << idCentro; }
  QList<qint64> collaboratori;
  QList<qint64> centri;
};

struct ClubCU {
  ClubCU();
  // A collaborator with a complete card resident in Roma; returns its id.
  qint64 collaboratore(const QString& nome, const QString& cognome, const QString& codiceFiscale);
  // A live receipt of 2019 on the collaborator's contract with centre 1:
  // gross, taxable on account, withholding on account, refund, travel.
  void ricevuta(qint64 idDip, const char* lordo, const char* imponibile2, const char* irpef2, const char* rimborso = "0",
                const char* viaggio = "0");
  // The choice of an export of 2019 for the agent, acknowledged.
  SceltaCU scelta(int tipoExport) const;
  // The files written in the export folder.
  QStringList file() const;
  QByteArray leggi(const QString& nome) const;

  DatiAperti d{QDateTime(QDate(2020, 3, 10), QTime(9, 30))};
  SchedeRegistrate schede;
  QTemporaryDir export_;
  Certificazioni cu{d.c.contesto(), schede};
  qint64 idRoma = 0, idLazio = 0, idProvinciaRoma = 0;
};

}  // namespace brivanto::test
