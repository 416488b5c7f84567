#pragma once

#include <QString>
#include <QtGlobal>

// The choices of the reports window ("Reports & Stampe") as one record,
// filled from its controls when a report runs and read by every report.
namespace brivanto {

struct ParametriReport {
  // A built-in report's number 1 to 22, a personal model's id; -1 while
  // nothing has been chosen.
  qint64 idReport = -1;
  // The chosen model's title: the page title of the built-in reports.
  QString titolo;

  // Each filter: the chosen row's id (0 or less: all) and its text as the
  // list shows it, for the criteria lines.
  qint64 idCentro = -1;
  QString centro;
  qint64 idSede = -1;
  QString sede;
  qint64 idTipoContratto = -1;
  QString tipoContratto;
  qint64 idQualifica = -1;
  QString qualifica;
  qint64 idCcosti = -1;
  QString ccosti;
  qint64 idDip = -1;
  QString collaboratore;

  // 1 to 12; 0 the empty item; -1 nothing selected.
  int mese = -1;
  // 0 when none is chosen.
  int anno = 0;
  // "" or "set. Y - ago. Y+1".
  QString annoSportivo;
  // "" or "dd/mm/yyyy"; both given or both empty.
  QString dataDal, dataAl;
  // "Cassa": the period applies to the payment date; "Competenza" (false)
  // to the reference year and month.
  bool perCassa = false;

  // The reference date of the contract-based personal reports.
  QString dataRifEtichetta = QStringLiteral("Data di stipula");
  QString dataRifColonna = QStringLiteral("dataContratto");

  bool esportaCSV = false;
  // The export folder, ending with a "/"; "" when the box is not ticked.
  QString cartellaCSV;

  // The execution dates of the transfers and of the F24, "dd/mm/yyyy".
  QString dataBonifico, dataF24;
  qint64 idContoAddebito = -1;
  QString contoAddebito;
  bool generaPDF = true;
  bool copiaBanca1 = true;
  bool copiaBanca2 = false;
  bool copiaContribuente = false;
};

}  // namespace brivanto
