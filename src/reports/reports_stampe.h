#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "contesto_programma.h"
#include "elenchi.h"
#include "parametri_report.h"
#include "rifiuto.h"
#include "scelta_contratto.h"

// "Reports & Stampe": the built-in reports and the personal models, the
// filters each report understands, the checks of a run and the report's
// procedure; the duplication and deletion of personal models.
namespace brivanto {

// A model of the two lists: its title and its modelliReport id; the
// built-in report's number (0 for a personal model).
struct ModelloReport {
  QString titolo;
  qint64 id = 0;
  qint64 idReport = 0;
};

// The filters a report enables and what choosing it does to the window.
struct FiltriReport {
  bool centro = false, sede = false, tipoContratto = false, qualifica = false, centroCosto = false,
       collaboratore = false, mese = false, anno = false, annoSportivo = false, date = false,
       competenzaCassa = false;
  // The export box; its folder field and "Sfoglia" follow its tick.
  bool csv = false;
  // "Modifica", "Elimina", "Duplica".
  bool modificaModello = false;
  // Shown: the reference-date list, the transfer frame, the F24 frame.
  bool dataRiferimento = false, bonifico = false, f24 = false;
  // Both dates emptied; the month set to the current one; the export box
  // ticked (otherwise it is cleared).
  bool svuotaDate = false, meseCorrente = false, spuntaCSV = false;
  QString didascaliaCSV = QStringLiteral("Esporta il report in formato CSV nella cartella");
  QString didascaliaPeriodo = QStringLiteral("Anno solare");
  QString didascaliaPulsante = QStringLiteral("Visualizza");
};

// The filters of a built-in report by its number; with the installation's
// option, report 4 shows the F24 frame. An unknown number enables none.
FiltriReport filtriReport(qint64 idReport, bool opzF24Ritenute);
// The filters of a personal model by its kind: aggregation and values
// letters ("DR", "DQ", "DC", "CQ", …).
FiltriReport filtriModelloPersonale(const QString& tipo);

class ReportsStampe {
 public:
  // `chiedi` answers the contract family's question of the monthly batch.
  ReportsStampe(const Contesto& c, ChiediSceltaContratto chiedi);

  // The filters' lists, each with the blank "all" entry.
  Elenco centri();
  Elenco sedi();
  Elenco tipiContratto();
  // The qualifications of a contract type (of every type for -1).
  Elenco qualifiche(qint64 idTipoContratto);
  Elenco collaboratori();
  Elenco centriCosto();
  Elenco contiCorrenti(qint64 idCentro);
  // From next year down to ten years back; the sports years from this one
  // down to eight years back ("set. 2026 - ago. 2027").
  QList<int> anni() const;
  QStringList anniSportivi() const;
  // Which period option is chosen at opening: "Competenza" when the totals
  // follow the reference year.
  bool competenzaIniziale() const;
  QDate oggi() const;

  // popolaReports: the live models, built-in and personal apart, by title;
  // none of them chosen. False when they could not be read.
  bool popolaReports();
  const QList<ModelloReport>& standard() const { return standard_; }
  const QList<ModelloReport>& personali() const { return personali_; }

  // A model chosen in either list: the filters it enables. An id that
  // names no model (-1: nothing highlighted) leaves no report chosen.
  FiltriReport scegliStandard(qint64 id);
  FiltriReport scegliPersonale(qint64 id);
  qint64 idReportCorrente() const { return idReportCorrente_; }
  const QString& titolo() const { return titolo_; }

  // The folder the export box starts from: the user's, with its "/".
  QString cartellaExportIniziale() const;

  // "Visualizza": the checks in order, the operation-log line, the
  // report's own checks and its procedure; the export folder remembered.
  // `vociCentri`: the entries of the centre list (with the blank one).
  EsitoAzione<> visualizza(ParametriReport p, int vociCentri);

  // The personal models' buttons. Each checks the user's right first;
  // "Nuovo" and "Modifica" then open the designer.
  EsitoAzione<> nuovoOModifica();
  // `chiediNome` shows the proposed name and gives the typed one (none
  // when cancelled). The new model's id.
  EsitoAzione<qint64> duplica(qint64 id, const std::function<std::optional<QString>(const QString&)>& chiediNome);
  EsitoAzione<> elimina(qint64 id);

 private:
  EsitoAzione<> lancia(const ParametriReport& p, int vociCentri);
  EsitoAzione<> lanciaF24(const ParametriReport& p, int vociCentri);
  EsitoAzione<> lanciaBonifici(const ParametriReport& p);
  EsitoAzione<> lanciaStampaMese(const ParametriReport& p, int vociCentri, bool fineContratti);
  EsitoAzione<> rifiuta(const QString& motivo, const QString& focus = {}, Icona icona = Icona::errore,
                        const QString& titolo = QStringLiteral("Attenzione!"));
  std::optional<Rifiuto> autorizzato();
  void ricordaCartella(const QString& cartella);
  bool leggiModello(qint64 id);

  Contesto c_;
  ChiediSceltaContratto chiedi_;
  QList<ModelloReport> standard_, personali_;
  qint64 idReportCorrente_ = -1;
  qint64 idModello_ = 0;
  QString titolo_;
  QString tipoModello_;
};

}  // namespace brivanto
