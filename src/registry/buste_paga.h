#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "archivio.h"
#include "risultato_sql.h"

// The payslips tab of the collaborator card: the collaborator's payslips,
// opening one for modification, the checks and the storing of one.
namespace brivanto {

// One line of the payslips list: key "ID<id>", then the centre (or the
// ditto mark under a line of the same centre), "<anno> <mese>", discipline,
// cost centre and eight amounts ("xxx" without the management rights).
struct RigaBusta {
  QString chiave;
  QStringList celle;
};

// The competence of a payslip as the tab's lists hold it (-1: none chosen).
struct CompetenzaBusta {
  qint64 idCentro = -1;
  QString anno;
  QString mese;
  int numMese = 0;  // 1 to 12; 0 none
  qint64 idDisciplina = -1;
  qint64 idCDC = -1;
};

class BustePaga {
 public:
  explicit BustePaga(const Contesto& contesto) : c_(contesto) {}

  qint64 idDip = 0;
  bool solaLettura = false;
  QString nome, cognome;
  // The payslip open for modification; 0 for a new one.
  qint64 idBustaCorrente = 0;

  QList<RigaBusta> visBustePaga();

  // Opening a payslip of the list: right 12, a card not read-only and the
  // user's yes; then the stored row, which becomes the current payslip.
  std::optional<RisultatoSQL> apri(qint64 idBusta);

  // The checks of a save in their order, each told; the column whose field
  // takes the focus ("" for none).
  std::optional<Rifiuto> controlla(const CompetenzaBusta& k);
  // Inserts or updates the current payslip with the tab's columns (group 4)
  // and its log line, all or nothing; then the collaborator's lock is taken
  // again and a new payslip is ready. False when nothing was written.
  bool memorizza(const CompetenzaBusta& k, const QList<CampoSalvato>& campi);

 private:
  bool consentito();
  bool inserisci(const CompetenzaBusta& k, const QList<CampoSalvato>& campi);
  bool aggiorna(const CompetenzaBusta& k, const QList<CampoSalvato>& campi);
  bool registra(const QString& testo, const QString& segno);

  Contesto c_;
};

// What the list's centre column shows under a line of the same centre.
inline const QString dittoCentro = QStringLiteral("     \" ");

}  // namespace brivanto
